#pragma once

#include <SFML/System/Vector2.hpp>

namespace sf {

// A window's size in pixels (and SFML's bits per pixel).
class VideoMode {
public:
    VideoMode() = default;
    explicit VideoMode(Vector2u modeSize, unsigned int modeBitsPerPixel = 32)
        : size(modeSize), bitsPerPixel(modeBitsPerPixel)
    {
    }

    Vector2u size;
    unsigned int bitsPerPixel{};
};

} // namespace sf
