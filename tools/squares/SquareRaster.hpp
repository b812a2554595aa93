#pragma once

// Which pixels of a raster a square covers, as one span per row. A pixel is
// covered when its sample point lies inside the square, the rule a GPU
// applies to each sample; the encoder and the renderer share this one
// routine, so what the encoder scores is what the renderer draws.

#include "common/Raster.hpp"
#include "squares/Squ.hpp"

#include <cmath>
#include <vector>

namespace tools {

struct Span {
    int y;
    int x0; // first covered pixel
    int x1; // one past the last covered pixel
};

// How the canvas maps onto a raster: raster pixel (px, py) samples the canvas
// at ((px + sampleX) / scale, (py + sampleY) / scale).
struct SampleGrid {
    int width = 0;
    int height = 0;
    double scale = 1.0;
    double sampleX = 0.5;
    double sampleY = 0.5;
};

// Calls fn(y, x0, x1) for every row of the grid the square covers, top row
// first, with [x0, x1) the covered pixels of that row. Rows or squares
// outside the grid give nothing. A sample exactly on an edge counts as inside.
template <typename Fn>
void forEachSpan(const Square& square, const SampleGrid& grid, Fn&& fn);

// The same spans collected into a list (cleared first).
void squareSpans(const Square& square, const SampleGrid& grid, std::vector<Span>& spans);

// Draws squares opaquely in order onto `target` (later squares on top), with
// the given sample positions inside each pixel averaged, like a multisampled
// framebuffer resolved to single samples. The canvas is scaled by `scale`
// (raster pixels per canvas pixel) and its corner placed at raster pixel
// (offsetX, offsetY); pixels off the canvas stay black.
struct SamplePoint {
    double x;
    double y;
};
void renderSquares(const std::vector<Square>& squares, Raster& target, double scale,
                   const std::vector<SamplePoint>& samples, double offsetX = 0.0, double offsetY = 0.0);

// Sample patterns: the pixel centre; the rotated 4-sample grid of common 4x
// multisampling; a 4 x 4 grid for a close look at edges.
std::vector<SamplePoint> samplePattern(int count);

namespace detail {
// cos and sin of every rotation field value, in double precision.
const double* rotationCosines();
const double* rotationSines();
} // namespace detail

template <typename Fn>
void forEachSpan(const Square& square, const SampleGrid& grid, Fn&& fn)
{
    if (square.size <= 0 || grid.width <= 0 || grid.height <= 0)
        return;
    const int r = ((square.rotation % SquFormat::rotationSteps) + SquFormat::rotationSteps) % SquFormat::rotationSteps;
    const double c = detail::rotationCosines()[r];
    const double s = detail::rotationSines()[r];
    const double half = square.size * 0.5;
    const double k = grid.scale;
    const double ac = c < 0 ? -c : c;
    const double as = s < 0 ? -s : s;
    const double extent = half * (ac + as);
    constexpr double tiny = 1e-9;

    // Inside: |dx c + dy s| <= half and |dy c - dx s| <= half. For a fixed
    // row each condition bounds dx to an interval around a centre that moves
    // linearly with dy.
    const double rowFirstF = std::ceil((square.y - extent) * k - grid.sampleY);
    const double rowLastF = std::floor((square.y + extent) * k - grid.sampleY);
    const int rowFirst = rowFirstF < 0.0 ? 0 : static_cast<int>(rowFirstF);
    const int rowLast = rowLastF > grid.height - 1 ? grid.height - 1 : static_cast<int>(rowLastF);
    for (int py = rowFirst; py <= rowLast; ++py) {
        const double dy = (py + grid.sampleY) / k - square.y;
        double lo = -1e300;
        double hi = 1e300;
        if (ac > tiny) {
            const double centre = -dy * s / c;
            const double width = half / ac;
            lo = centre - width;
            hi = centre + width;
        } else if ((dy * s < 0 ? -dy * s : dy * s) > half) {
            continue;
        }
        if (as > tiny) {
            const double centre = dy * c / s;
            const double width = half / as;
            lo = lo > centre - width ? lo : centre - width;
            hi = hi < centre + width ? hi : centre + width;
        } else if ((dy * c < 0 ? -dy * c : dy * c) > half) {
            continue;
        }
        if (hi < lo)
            continue;
        const double x0F = std::ceil((square.x + lo) * k - grid.sampleX);
        const double x1F = std::floor((square.x + hi) * k - grid.sampleX) + 1.0;
        const int x0 = x0F < 0.0 ? 0 : static_cast<int>(x0F);
        const int x1 = x1F > grid.width ? grid.width : static_cast<int>(x1F);
        if (x1 > x0)
            fn(py, x0, x1);
    }
}

} // namespace tools
