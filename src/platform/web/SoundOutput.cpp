#include "platform/SoundOutput.hpp"

sf::Time soundOutputDelay()
{
    // The page's sound stream takes the browser's output latency off
    // itself: its position is the one heard.
    return sf::Time::Zero;
}
