/*
 * Draws squares on the CPU by painting whole opaque layers, one for each sample position, and
 * averaging them. renderSquares shifts a SampleGrid to the sample, asks squareSpans for the
 * covered runs of each square and fills them in list order. Angles come from a sine and cosine
 * table that forEachSpan reads through the detail functions, after reducing the rotation to a
 * valid index.
 */
#include "squares/SquareRaster.hpp"

#include "facts/Pi.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tools {

namespace {

constexpr double degreesToRadians = Pi::value / 180.0;

struct Trig {
    double c[SquFormat::rotationSteps];
    double s[SquFormat::rotationSteps];
    Trig()
    {
        for (int r = 0; r < SquFormat::rotationSteps; ++r) {
            const double theta = rotationDegrees(r) * degreesToRadians;
            c[r] = std::cos(theta);
            s[r] = std::sin(theta);
        }
    }
};

const Trig& trig()
{
    // Built on the first call, with C++ making other threads wait for it; the arrays then stay
    // put, so the pointers handed out below remain valid.
    static const Trig table;
    return table;
}

} // namespace

namespace detail {
const double* rotationCosines()
{
    return trig().c;
}
const double* rotationSines()
{
    return trig().s;
}
} // namespace detail

void squareSpans(const Square& square, const SampleGrid& grid, std::vector<Span>& spans)
{
    spans.clear();
    forEachSpan(square, grid, [&spans](int y, int x0, int x1) { spans.push_back({y, x0, x1}); });
}

std::vector<SamplePoint> samplePattern(int count)
{
    switch (count) {
    case 1: return {{0.5, 0.5}};
    case 4: return {{0.375, 0.125}, {0.875, 0.375}, {0.125, 0.625}, {0.625, 0.875}};
    case 16: {
        std::vector<SamplePoint> grid;
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 4; ++i)
                grid.push_back({(i + 0.5) / 4.0, (j + 0.5) / 4.0});
        return grid;
    }
    default: throw std::invalid_argument("samples must be 1, 4 or 16");
    }
}

void renderSquares(const std::vector<Square>& squares, Raster& target, double scale,
                   const std::vector<SamplePoint>& samples, double offsetX, double offsetY)
{
    const int w = target.width();
    const int h = target.height();
    std::vector<Rgba> sum(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), Rgba{0, 0, 0, 0});
    std::vector<Rgba> layer(sum.size());
    std::vector<Span> spans;
    for (const SamplePoint& sample : samples) {
        // Without this reset the squares of the previous sample would show through wherever this
        // one paints nothing.
        std::fill(layer.begin(), layer.end(), Rgba{0, 0, 0, 1});
        // Subtracting the offset makes raster pixel offsetX sample the canvas at sample.x / scale,
        // just inside its left edge.
        const SampleGrid grid{w, h, scale, sample.x - offsetX, sample.y - offsetY};
        for (const Square& q : squares) {
            const Rgba colour{q.r / 255.0f, q.g / 255.0f, q.b / 255.0f, 1.0f};
            squareSpans(q, grid, spans);
            for (const Span& span : spans) {
                Rgba* row = &layer[static_cast<std::size_t>(span.y) * static_cast<std::size_t>(w)];
                std::fill(row + span.x0, row + span.x1, colour);
            }
        }
        for (std::size_t i = 0; i < sum.size(); ++i) {
            sum[i].r += layer[i].r;
            sum[i].g += layer[i].g;
            sum[i].b += layer[i].b;
        }
    }
    // Needs at least one sample, since an empty list would make this infinite and turn the zero
    // sums into NaN.
    const float inverse = 1.0f / static_cast<float>(samples.size());
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Rgba& p =
                sum[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)];
            target.at(x, y) = {p.r * inverse, p.g * inverse, p.b * inverse, 1.0f};
        }
    }
}

} // namespace tools
