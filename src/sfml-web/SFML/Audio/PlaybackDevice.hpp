#pragma once

#include <optional>
#include <string>

namespace sf::PlaybackDevice {

// The name of the device sounds play on: the page's audio context;
// nothing when the page could not have one.
[[nodiscard]] std::optional<std::string> getDevice();

} // namespace sf::PlaybackDevice
