#pragma once

// True when a sound device is open for SFML to play on. SFML opens one when
// the first sound object is made; when there is none it says so once on its
// error stream, then fails every call on a sound and reports each failure,
// millions of lines a second while a music plays. Ask after making the
// music, before opening or playing it.
bool soundDeviceOpen();
