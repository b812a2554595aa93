/*
 * Scores squares against a target from per-row prefix sums. paint(), cover() and uncover() change
 * the pixel state and only mark the touched rows dirty; refresh() rebuilds the sums of those rows
 * and then the running error over the rows. evaluate(), rmse() and errorWeightedPixel() read these
 * sums alone, so after an edit they answer for the old state until refresh() has run.
 */
#include "squares/EncoderModel.hpp"

#include "squares/Encoder.hpp"

#include <algorithm>
#include <cmath>

namespace tools {

namespace {

// A row's red sum stays below 2^17 up to 514 columns (255 per pixel).
constexpr int redBits = 17;
// Cuts the red sum out of a packed cell. At 480 columns that sum reaches at most 255 * 480 =
// 122400, under 2^17 = 131072.
constexpr std::int32_t redMask = (1 << redBits) - 1;
static_assert(255 * workingWidth < (1 << redBits) && workingWidth < (1 << (31 - redBits)),
              "a row of the working raster must fit the packed red sum and pixel count");

// The mean of `count` byte values summing to `sum`, rounded to the nearest byte.
std::uint8_t meanByte(std::int64_t sum, std::int64_t count)
{
    // Adding half the divisor first rounds halves up: sum 5 over 2 pixels gives (10 + 2) / 4 = 3.
    // The count must not be zero.
    return static_cast<std::uint8_t>((2 * sum + count) / (2 * count));
}

} // namespace

// `current` starts black and every row starts dirty, so the closing refresh() builds all the sums.
// The initialisers rely on the members' declaration order: w and h come before what they size,
// `target` before `current`.
EncoderModel::EncoderModel(const Raster& picture)
    : w(picture.width()), h(picture.height()), grid{w, h, workingScale, 0.5, 0.5},
      target(static_cast<std::size_t>(w * h) * 3u), current(target.size()), free(static_cast<std::size_t>(w * h), 1),
      prefix(static_cast<std::size_t>(h) * static_cast<std::size_t>(w + 1)),
      rowCumulative(static_cast<std::size_t>(w * h)), rowError(static_cast<std::size_t>(h)),
      rowsCumulative(static_cast<std::size_t>(h)), dirty(static_cast<std::size_t>(h), 1)
{
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Rgba& p = picture.at(x, y);
            std::uint8_t* t = &target[index(x, y) * 3u];
            t[0] = toByte(p.r);
            t[1] = toByte(p.g);
            t[2] = toByte(p.b);
        }
    }
    refresh();
}

Evaluation EncoderModel::evaluate(const Square& square) const
{
    std::int64_t n = 0, sr = 0, sg = 0, sb = 0, sq = 0;
    forEachSpan(square, grid, [&](int y, int x0, int x1) {
        const PrefixCell* row = &prefix[static_cast<std::size_t>(y) * static_cast<std::size_t>(w + 1)];
        const PrefixCell& a = row[x0];
        const PrefixCell& b = row[x1];
        // One subtraction serves both packed values: the red sum never falls along a row, so the
        // low bits never borrow from the count.
        const std::int32_t nr = b.nr - a.nr;
        n += nr >> redBits;
        sr += nr & redMask;
        sg += b.g - a.g;
        sb += b.b - a.b;
        sq += b.q - a.q;
    });
    Evaluation result;
    if (n <= 0)
        return result;
    result.r = meanByte(sr, n);
    result.g = meanByte(sg, n);
    result.b = meanByte(sb, n);
    // With one free pixel, target (10, 0, 0) over black, sr is 10 and sq is 100 - 100 = 0, so
    // delta is 100 - 200 + 0 = -100: exactly the error removed.
    const std::int64_t cr = result.r, cg = result.g, cb = result.b;
    // sum over the free pixels of the square of |c - t|^2 - |current - t|^2
    result.delta = static_cast<double>(n * (cr * cr + cg * cg + cb * cb) - 2 * (cr * sr + cg * sg + cb * sb) + sq);
    return result;
}

void EncoderModel::paint(const Square& square)
{
    forEachSpan(square, grid, [&](int y, int x0, int x1) {
        for (int x = x0; x < x1; ++x) {
            std::uint8_t* c = &current[index(x, y) * 3u];
            c[0] = square.r;
            c[1] = square.g;
            c[2] = square.b;
        }
        dirty[static_cast<std::size_t>(y)] = 1;
    });
}

void EncoderModel::cover(int x, int y)
{
    setFree(x, y, 0);
}

void EncoderModel::uncover(int x, int y)
{
    setFree(x, y, 1);
}

void EncoderModel::refresh()
{
    bool any = false;
    for (int y = 0; y < h; ++y) {
        if (dirty[static_cast<std::size_t>(y)]) {
            rebuildRow(y);
            dirty[static_cast<std::size_t>(y)] = 0;
            any = true;
        }
    }
    if (any)
        rebuildRows();
}

void EncoderModel::apply(const Square& square)
{
    paint(square);
    refresh();
}

double EncoderModel::rmse() const
{
    // The divisor is the whole raster, while the error covers free pixels only, so hidden pixels
    // count as error-free here.
    return std::sqrt(std::max(0.0, totalError()) / (3.0 * w * h)) / 255.0;
}

void EncoderModel::errorWeightedPixel(double u, int& outX, int& outY) const
{
    const double total = rowsCumulative.back();
    if (total <= 0.0) {
        outX = static_cast<int>(u * w);
        outY = 0;
        return;
    }
    const double goal = u * total;
    // The first sum above the goal is wanted, which skips rows without error. Row errors 0, 4, 0,
    // 12 give sums 0, 4, 4, 16; u = 0.25 makes the goal 4 and picks row 3, with 0 left to look up
    // inside it.
    const auto rowIt = std::upper_bound(rowsCumulative.begin(), rowsCumulative.end(), goal);
    const int y = std::min(h - 1, static_cast<int>(rowIt - rowsCumulative.begin()));
    const double inRow = goal - (y > 0 ? rowsCumulative[static_cast<std::size_t>(y - 1)] : 0.0);
    const auto rowBegin = rowCumulative.begin() + static_cast<std::ptrdiff_t>(index(0, y));
    const auto it = std::upper_bound(rowBegin, rowBegin + w, inRow);
    outX = std::min(w - 1, static_cast<int>(it - rowBegin));
    outY = y;
}

void EncoderModel::setFree(int x, int y, std::uint8_t isFree)
{
    free[index(x, y)] = isFree;
    dirty[static_cast<std::size_t>(y)] = 1;
}

void EncoderModel::rebuildRow(int y)
{
    PrefixCell* row = &prefix[static_cast<std::size_t>(y) * static_cast<std::size_t>(w + 1)];
    std::int32_t n = 0, r = 0, g = 0, b = 0, q = 0;
    row[0] = {0, 0, 0, 0};
    double cumulative = 0.0;
    for (int x = 0; x < w; ++x) {
        const std::size_t i = index(x, y);
        if (free[i]) {
            const std::uint8_t* t = &target[i * 3u];
            const std::uint8_t* c = &current[i * 3u];
            const std::int32_t dr = c[0] - t[0], dg = c[1] - t[1], db = c[2] - t[2];
            const std::int32_t error = dr * dr + dg * dg + db * db;
            ++n;
            r += t[0];
            g += t[1];
            b += t[2];
            q += t[0] * t[0] + t[1] * t[1] + t[2] * t[2] - error;
            cumulative += error;
        }
        // Cell x + 1 includes pixel x, so a span [x0, x1) is row[x1] - row[x0]. A hidden pixel
        // repeats the sums before it and thus adds nothing.
        row[x + 1] = {(n << redBits) | r, g, b, q};
        rowCumulative[i] = cumulative;
    }
    rowError[static_cast<std::size_t>(y)] = cumulative;
}

void EncoderModel::rebuildRows()
{
    double cumulative = 0.0;
    for (int y = 0; y < h; ++y) {
        cumulative += rowError[static_cast<std::size_t>(y)];
        rowsCumulative[static_cast<std::size_t>(y)] = cumulative;
    }
}

} // namespace tools
