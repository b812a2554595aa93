#pragma once

#include <SFML/System/Vector2.hpp>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace DDD {

// Bytes a PNG needs for its size to be known: the 8-byte signature and the
// IHDR chunk's length, type, width and height.
constexpr std::size_t pngHeaderBytes = 24;

// Width and height a PNG states in its header, read from its first bytes
// without decoding anything; nothing when `count` bytes do not begin a PNG
// (wrong signature, cut short, or no IHDR chunk first).
std::optional<sf::Vector2u> readPngSize(const std::uint8_t* bytes, std::size_t count);

// The same for the file at `path`; nothing when it cannot be read or is no
// PNG.
std::optional<sf::Vector2u> readPngFileSize(const std::filesystem::path& path);

// The largest picture a loader accepts: at most `side` pixels in either
// direction and `pixels` in all.
struct PictureLimit {
    unsigned side;
    std::size_t pixels;
};

// True when a picture of `size` stays within `limit`.
bool fitsLimit(sf::Vector2u size, PictureLimit limit);

// Writes one line on sf::err(): `path`, its size, the limit it passes and
// `consequence` (what the program does without the picture).
void reportOversized(const std::string& path, sf::Vector2u size, PictureLimit limit, const char* consequence);

// Checks a PNG's stated size before anything decodes it, so a huge picture
// costs neither the time nor the memory of decoding it. False (after
// reportOversized) when it is beyond `limit`; true otherwise, also for a
// file that is missing or no PNG: its decoder reports those.
bool pngWithinLimit(const std::filesystem::path& path, PictureLimit limit, const char* consequence);

} // namespace DDD
