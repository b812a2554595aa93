#pragma once

// The painters' shading kit: colours in doubles with the arithmetic that
// blends them, colour ramps, value noise and its fractal sums, a star field,
// and paintCanvas, which runs a shading function over a picture of any size
// in the canvas units every picture is designed in (facts/CanvasShape.hpp,
// 1920 x 1080). The scenery
// is shaded with all of it; the pixel art uses the colours only.

#include "common/Raster.hpp"
#include "facts/CanvasShape.hpp"
#include "facts/SizeText.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace tools {

struct Colour {
    double r, g, b;
};

inline Colour rgb(int r, int g, int b)
{
    return {r / 255.0, g / 255.0, b / 255.0};
}

inline Colour mix(const Colour& a, const Colour& b, double t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

inline Colour add(const Colour& a, const Colour& b, double k)
{
    return {a.r + b.r * k, a.g + b.g * k, a.b + b.b * k};
}

inline Colour scale(const Colour& a, double k)
{
    return {a.r * k, a.g * k, a.b * k};
}

inline double clamp01(double v)
{
    return std::clamp(v, 0.0, 1.0);
}

inline double smoothstep(double e0, double e1, double x)
{
    const double t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3.0 - 2.0 * t);
}

inline double fract(double v)
{
    return v - std::floor(v);
}

// Piecewise-linear colour ramp over stops sorted by position.
struct Stop {
    double at;
    Colour colour;
};

template <std::size_t N>
Colour ramp(const std::array<Stop, N>& stops, double t)
{
    if (t <= stops[0].at)
        return stops[0].colour;
    for (std::size_t i = 1; i < N; ++i) {
        if (t <= stops[i].at)
            return mix(stops[i - 1].colour, stops[i].colour, (t - stops[i - 1].at) / (stops[i].at - stops[i - 1].at));
    }
    return stops[N - 1].colour;
}

// Fractal sum of `octaves` octaves of value noise on a hashed lattice, in 0..1.
double fbm(double x, double y, std::uint64_t seed, int octaves);

// Ridged one-dimensional fractal for mountain skylines, in 0..1.
double ridge(double x, std::uint64_t seed);

// Stars on a jittered lattice: returns added brightness at canvas point (u, v).
double starField(double u, double v, double cell, double density, std::uint64_t seed);

// Runs shade(u, v) for every pixel with (u, v) the pixel centre in canvas
// units, averaging a 2 x 2 grid of samples for smooth edges.
template <typename Shade>
Raster paintCanvas(int width, int height, Shade&& shade)
{
    constexpr int largest = static_cast<int>(SizeText::largestSide);
    if (width < 1 || height < 1 || width > largest || height > largest)
        throw std::invalid_argument("a picture size must lie between 1x1 and " + std::to_string(largest) + "x" +
                                    std::to_string(largest));
    Raster out(width, height);
    const double sx = Canvas::width / width;
    const double sy = Canvas::height / height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Colour sum{0, 0, 0};
            for (int j = 0; j < 2; ++j) {
                for (int i = 0; i < 2; ++i) {
                    const Colour c = shade((x + 0.25 + 0.5 * i) * sx, (y + 0.25 + 0.5 * j) * sy);
                    sum = add(sum, c, 0.25);
                }
            }
            out.at(x, y) = {static_cast<float>(clamp01(sum.r)), static_cast<float>(clamp01(sum.g)),
                            static_cast<float>(clamp01(sum.b)), 1.0f};
        }
    }
    return out;
}

} // namespace tools
