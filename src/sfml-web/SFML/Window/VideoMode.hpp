#pragma once

namespace sf {

// A window's size in pixels (and SFML's bits per pixel).
class VideoMode {
public:
    VideoMode() = default;
    VideoMode(unsigned int modeWidth, unsigned int modeHeight, unsigned int modeBitsPerPixel = 32)
        : width(modeWidth), height(modeHeight), bitsPerPixel(modeBitsPerPixel)
    {
    }

    unsigned int width = 0;
    unsigned int height = 0;
    unsigned int bitsPerPixel = 0;
};

} // namespace sf
