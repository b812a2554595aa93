#include "platform/SoundLibraryErrors.hpp"

void silenceSoundLibraryErrors()
{
    // The system's sound interfaces report through SFML alone here.
}
