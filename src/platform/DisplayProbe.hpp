#pragma once

#include <string>

// True when a window can be opened. SFML aborts the process when it cannot
// reach an X display, so where windows need one the display is tried first,
// and `why` then says what is missing. Where windows need no display
// server, always true.
bool canOpenWindow(std::string& why);
