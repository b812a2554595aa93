#pragma once

// Keeps the system's sound library from writing errors of its own to the
// standard error stream. ALSA writes a block of lines for each device name
// miniaudio tries when none opens; SFML and miniaudio say what failed in
// their own words, through sf::err(). Call it before the first sound object
// is made. Where the sound libraries write nothing of their own, it does
// nothing.
void silenceSoundLibraryErrors();
