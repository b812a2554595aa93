#include "platform/QuietSoundLibraries.hpp"

// Windows' sound libraries say nothing on the standard error stream.
QuietSoundLibraries::QuietSoundLibraries() = default;
QuietSoundLibraries::~QuietSoundLibraries() = default;
