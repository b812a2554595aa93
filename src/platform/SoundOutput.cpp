#include "platform/SoundOutput.hpp"

sf::Time soundOutputDelay()
{
    // SFML opens its device with miniaudio's default buffer, three periods
    // of 10 ms: the mixer fills the newest period while the oldest plays,
    // so what it takes is heard two and a half periods later on average.
    return sf::milliseconds(25);
}
