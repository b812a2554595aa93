/*
 * Reports a fixed device name whenever the page has an audio context.
 */
#include <SFML/Audio/PlaybackDevice.hpp>

#include "page/PageAudio.hpp"

namespace sf::PlaybackDevice {

std::optional<std::string> getDevice()
{
    if (!PageAudio::exists())
        return std::nullopt;
    return "Web Audio";
}

} // namespace sf::PlaybackDevice
