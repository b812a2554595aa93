#pragma once

#include <string>

// What the show needs of the operating system before SFML may touch it.
// Everything that depends on the platform lives in this file pair.

// True when a window can be opened. SFML aborts the process when it cannot
// reach an X display, so on X11 systems the display is tried first; `why`
// then says what is missing. Elsewhere always true.
bool canOpenWindow(std::string& why);
