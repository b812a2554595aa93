#include "platform/QuietSoundLibraries.hpp"

// The browser's sound says nothing on the page's error stream.
QuietSoundLibraries::QuietSoundLibraries() = default;
QuietSoundLibraries::~QuietSoundLibraries() = default;
