#pragma once

// A plain RGBA picture in floats (0..1 per channel), the working format of
// the painters, the encoder and the renderer, with PNG in and out through
// sf::Image.

#include <cstddef>
#include <string>
#include <vector>

namespace tools {

struct Rgba {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;
};

class Raster {
public:
    Raster() = default;
    Raster(int width, int height, Rgba fill = {});

    int width() const { return w; }
    int height() const { return h; }
    bool empty() const { return w == 0 || h == 0; }

    Rgba& at(int x, int y)
    {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)];
    }
    const Rgba& at(int x, int y) const
    {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)];
    }

    const std::vector<Rgba>& data() const { return pixels; }

private:
    int w = 0;
    int h = 0;
    std::vector<Rgba> pixels;
};

// Reads a PNG (or anything sf::Image decodes). Throws std::runtime_error
// with the path in the message when the file cannot be read.
Raster loadImage(const std::string& path);

// Writes a PNG, each channel rounded to the nearest byte. Throws on failure.
void saveImage(const Raster& image, const std::string& path);

// Converts one channel value to a byte: clamped to 0..1, rounded to nearest.
unsigned char toByte(float value);

// Scales the picture to cover width x height (the larger of the two scale
// factors), centred, cropping the overhang; each output pixel is the
// area-weighted mean of the source pixels under it (a box filter), so both
// shrinking and enlarging are smooth and exact for whole-number factors.
// Alpha is dropped: the result is opaque, composited over black.
Raster resizeToCover(const Raster& source, int width, int height);

// Root mean square difference over R, G and B of two pictures of one size,
// in 0..1. Throws std::invalid_argument when the sizes differ.
double rmse(const Raster& a, const Raster& b);

} // namespace tools
