#include "platform/SoundOutput.hpp"

#include "page/PageAudio.hpp"

sf::Time soundOutputDelay()
{
    // The page's SFML hands its sound to the audio context that far ahead
    // of being heard, and counts its playing offset so.
    return sf::seconds(static_cast<float>(PageAudio::handOver));
}
