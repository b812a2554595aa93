#include "squares/ColourRefit.hpp"

#include "squares/Encoder.hpp"
#include "squares/SquareRaster.hpp"

#include <algorithm>
#include <stdexcept>

namespace tools {

namespace {

// How much each square shows in each working pixel of the box-filtered
// picture: which square is on top at every canvas pixel (one sample at its
// centre), counted over each working pixel's boxSamples x boxSamples canvas
// pixels. Uncovered canvas pixels are black and belong to nobody.
struct Share {
    int square;
    double weight; // of the working pixel, 0..1
};

std::vector<std::vector<Share>> boxShares(const std::vector<Square>& squares)
{
    const SampleGrid canvas{Canvas::widthUnits, Canvas::heightUnits, 1.0, 0.5, 0.5};
    std::vector<int> owner(static_cast<std::size_t>(Canvas::widthUnits) * Canvas::heightUnits, -1);
    for (std::size_t i = 0; i < squares.size(); ++i)
        forEachSpan(squares[i], canvas, [&](int y, int x0, int x1) {
            std::fill(owner.begin() + y * Canvas::widthUnits + x0, owner.begin() + y * Canvas::widthUnits + x1,
                      static_cast<int>(i));
        });
    constexpr double sampleWeight = 1.0 / (boxSamples * boxSamples);
    std::vector<std::vector<Share>> shares(static_cast<std::size_t>(workingWidth) * workingHeight);
    for (int y = 0; y < workingHeight; ++y) {
        for (int x = 0; x < workingWidth; ++x) {
            std::vector<Share>& pixel = shares[static_cast<std::size_t>(y * workingWidth + x)];
            for (int sy = 0; sy < boxSamples; ++sy) {
                for (int sx = 0; sx < boxSamples; ++sx) {
                    const int i = owner[static_cast<std::size_t>((y * boxSamples + sy) * Canvas::widthUnits +
                                                                 x * boxSamples + sx)];
                    if (i < 0)
                        continue;
                    const auto it =
                        std::find_if(pixel.begin(), pixel.end(), [i](const Share& share) { return share.square == i; });
                    if (it == pixel.end())
                        pixel.push_back({i, sampleWeight});
                    else
                        it->weight += sampleWeight;
                }
            }
        }
    }
    return shares;
}

double boxError(const std::vector<std::vector<Share>>& shares, const std::vector<Square>& squares, const Raster& target)
{
    double sum = 0.0;
    for (std::size_t p = 0; p < shares.size(); ++p) {
        double r = 0.0, g = 0.0, b = 0.0;
        for (const Share& share : shares[p]) {
            const Square& q = squares[static_cast<std::size_t>(share.square)];
            r += share.weight * q.r / 255.0;
            g += share.weight * q.g / 255.0;
            b += share.weight * q.b / 255.0;
        }
        const Rgba& t = target.data()[p];
        sum += (r - t.r) * (r - t.r) + (g - t.g) * (g - t.g) + (b - t.b) * (b - t.b);
    }
    return sum;
}

} // namespace

void refitColours(std::vector<Square>& squares, const Raster& target)
{
    if (target.width() != workingWidth || target.height() != workingHeight)
        throw std::invalid_argument("refitColours needs a picture of the working size");
    const std::vector<std::vector<Share>> shares = boxShares(squares);

    // The normal equations of the least-squares fit, one row per square:
    // sum over j of M[i][j] c[j] = t[i], with M[i][j] the summed products of
    // the two squares' weights over the pixels and t[i] the target weighted
    // by square i's. Rows are kept sorted by column, so the sums come out the
    // same on every run.
    struct Entry {
        int column;
        double value;
    };
    std::vector<std::vector<Entry>> rows(squares.size());
    std::vector<double> targetR(squares.size(), 0.0), targetG(squares.size(), 0.0), targetB(squares.size(), 0.0);
    for (std::size_t p = 0; p < shares.size(); ++p) {
        const Rgba& t = target.data()[p];
        for (const Share& a : shares[p]) {
            const std::size_t i = static_cast<std::size_t>(a.square);
            targetR[i] += a.weight * t.r;
            targetG[i] += a.weight * t.g;
            targetB[i] += a.weight * t.b;
            for (const Share& b : shares[p]) {
                std::vector<Entry>& row = rows[i];
                const auto it = std::lower_bound(row.begin(), row.end(), b.square,
                                                 [](const Entry& e, int column) { return e.column < column; });
                if (it != row.end() && it->column == b.square)
                    it->value += a.weight * b.weight;
                else
                    row.insert(it, {b.square, a.weight * b.weight});
            }
        }
    }

    // Gauss-Seidel sweeps from the current colours, each colour kept in 0..1:
    // every step sets one square's colour to the best for the others', so the
    // error never rises; the system is nearly diagonal (most of a square's
    // pixels show it alone), so a few dozen sweeps settle it.
    constexpr int sweeps = 40;
    std::vector<double> r(squares.size()), g(squares.size()), b(squares.size());
    for (std::size_t i = 0; i < squares.size(); ++i) {
        r[i] = squares[i].r / 255.0;
        g[i] = squares[i].g / 255.0;
        b[i] = squares[i].b / 255.0;
    }
    for (int sweep = 0; sweep < sweeps; ++sweep) {
        for (std::size_t i = 0; i < squares.size(); ++i) {
            double diagonal = 0.0, sr = targetR[i], sg = targetG[i], sb = targetB[i];
            for (const Entry& e : rows[i]) {
                const std::size_t j = static_cast<std::size_t>(e.column);
                if (j == i) {
                    diagonal = e.value;
                    continue;
                }
                sr -= e.value * r[j];
                sg -= e.value * g[j];
                sb -= e.value * b[j];
            }
            if (diagonal <= 0.0)
                continue;
            r[i] = std::clamp(sr / diagonal, 0.0, 1.0);
            g[i] = std::clamp(sg / diagonal, 0.0, 1.0);
            b[i] = std::clamp(sb / diagonal, 0.0, 1.0);
        }
    }

    // Rounding to bytes moves the result off the optimum a little; keep the
    // old colours in the rare case that leaves it worse than they were.
    std::vector<Square> fitted = squares;
    for (std::size_t i = 0; i < fitted.size(); ++i) {
        fitted[i].r = toByte(static_cast<float>(r[i]));
        fitted[i].g = toByte(static_cast<float>(g[i]));
        fitted[i].b = toByte(static_cast<float>(b[i]));
    }
    if (boxError(shares, fitted, target) < boxError(shares, squares, target))
        squares = fitted;
}

} // namespace tools
