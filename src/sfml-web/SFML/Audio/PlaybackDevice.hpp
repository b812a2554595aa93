#pragma once

#include <optional>
#include <string>

namespace sf::PlaybackDevice {

// The name of the device the first sound object opened: the browser's
// audio context; nothing before that, or when the page could not have one.
[[nodiscard]] std::optional<std::string> getDevice();

// Opens the device the first time; true while there is one. SoundSource's
// constructor calls it, as SFML opens its device with the first sound.
bool open();

} // namespace sf::PlaybackDevice
