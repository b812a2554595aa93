#include "squares/Encoder.hpp"

#include "common/SeededRandom.hpp"
#include "squares/ColourRefit.hpp"
#include "squares/SquareRaster.hpp"
#include "squares/WorkerPool.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace tools {

namespace {

// Running sums along one row, from the row's start up to (not including) a
// column, in whole numbers: the model works on the target rounded to bytes,
// in the units of the squares' byte colours, so every score is exact and a
// cell fits in 16 bytes (four to a cache line), which is what evaluating a
// square costs: two cells per covered row.
struct PrefixCell {
    std::int32_t nr; // free pixels << redBits | sum of the target's red over them
    std::int32_t g;
    std::int32_t b;
    std::int32_t q; // sum of |target|^2 - |current - target|^2 over free pixels
};
// A row's red sum stays below 2^17 up to 514 columns (255 per pixel).
constexpr int redBits = 17;
constexpr std::int32_t redMask = (1 << redBits) - 1;
static_assert(255 * workingWidth < (1 << redBits) && workingWidth < (1 << (31 - redBits)),
              "a row of the working raster must fit the packed red sum and pixel count");

struct Evaluation {
    double delta = std::numeric_limits<double>::infinity(); // change of the squared error, in byte units squared
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
};

// A square may stick out of the canvas a little, never far.
constexpr int centreMargin = 160;
// Rotations repeat every quarter turn for a square.
constexpr int quarterTurn = SquFormat::rotationSteps / 4;

// The mean of `count` byte values summing to `sum`, rounded to the nearest byte.
std::uint8_t meanByte(std::int64_t sum, std::int64_t count)
{
    return static_cast<std::uint8_t>((2 * sum + count) / (2 * count));
}

// The picture being built, as seen by the square under search. `current` is
// what lies below that square; a pixel is "free" when nothing above the
// square covers it, so only free pixels can change. While squares are being
// placed every pixel is free (each new square goes on top); the refinement
// re-places a square in the middle of the stack, where the squares above it
// hide part of the picture.
class Model {
public:
    explicit Model(const Raster& picture)
        : w(picture.width()), h(picture.height()), grid{w, h, workingScale, 0.5, 0.5},
          target(static_cast<std::size_t>(w * h) * 3u), current(target.size()),
          free(static_cast<std::size_t>(w * h), 1),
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

    // The change of the squared error over the free pixels if `square` were
    // drawn over `current` in the mean colour of the free target under it.
    // Infinite when it covers no free pixel.
    Evaluation evaluate(const Square& square) const
    {
        std::int64_t n = 0, sr = 0, sg = 0, sb = 0, sq = 0;
        forEachSpan(square, grid, [&](int y, int x0, int x1) {
            const PrefixCell* row = &prefix[static_cast<std::size_t>(y) * static_cast<std::size_t>(w + 1)];
            const PrefixCell& a = row[x0];
            const PrefixCell& b = row[x1];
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
        const std::int64_t cr = result.r, cg = result.g, cb = result.b;
        // sum over the free pixels of the square of |c - t|^2 - |current - t|^2
        result.delta = static_cast<double>(n * (cr * cr + cg * cg + cb * cb) - 2 * (cr * sr + cg * sg + cb * sb) + sq);
        return result;
    }

    // Draws the square into `current` (free or not); takes effect at refresh().
    void paint(const Square& square)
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

    void setFree(int x, int y, bool isFree)
    {
        free[index(x, y)] = isFree ? 1 : 0;
        dirty[static_cast<std::size_t>(y)] = 1;
    }

    // Brings the sums up to date after paint() and setFree().
    void refresh()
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

    void apply(const Square& square)
    {
        paint(square);
        refresh();
    }

    // Squared error over the free pixels, in byte units squared.
    double totalError() const { return rowsCumulative.back(); }

    double rmse() const { return std::sqrt(std::max(0.0, totalError()) / (3.0 * w * h)) / 255.0; }

    // A free pixel drawn with probability proportional to its current error,
    // from a uniform number u in [0, 1).
    void errorWeightedPixel(double u, int& outX, int& outY) const
    {
        const double total = rowsCumulative.back();
        if (total <= 0.0) {
            outX = static_cast<int>(u * w);
            outY = 0;
            return;
        }
        const double goal = u * total;
        const auto rowIt = std::upper_bound(rowsCumulative.begin(), rowsCumulative.end(), goal);
        const int y = std::min(h - 1, static_cast<int>(rowIt - rowsCumulative.begin()));
        const double inRow = goal - (y > 0 ? rowsCumulative[static_cast<std::size_t>(y - 1)] : 0.0);
        const auto rowBegin = rowCumulative.begin() + static_cast<std::ptrdiff_t>(index(0, y));
        const auto it = std::upper_bound(rowBegin, rowBegin + w, inRow);
        outX = std::min(w - 1, static_cast<int>(it - rowBegin));
        outY = y;
    }

    const SampleGrid& sampleGrid() const { return grid; }

private:
    std::size_t index(int x, int y) const
    {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x);
    }

    void rebuildRow(int y)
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
            row[x + 1] = {(n << redBits) | r, g, b, q};
            rowCumulative[i] = cumulative;
        }
        rowError[static_cast<std::size_t>(y)] = cumulative;
    }

    void rebuildRows()
    {
        double cumulative = 0.0;
        for (int y = 0; y < h; ++y) {
            cumulative += rowError[static_cast<std::size_t>(y)];
            rowsCumulative[static_cast<std::size_t>(y)] = cumulative;
        }
    }

    int w;
    int h;
    SampleGrid grid;
    std::vector<std::uint8_t> target; // RGB bytes
    std::vector<std::uint8_t> current;
    std::vector<std::uint8_t> free;
    std::vector<PrefixCell> prefix;
    std::vector<double> rowCumulative;
    std::vector<double> rowError;
    std::vector<double> rowsCumulative;
    std::vector<std::uint8_t> dirty;
};

struct SizeRange {
    int lo;
    int hi;
};

struct Candidate {
    Square square;
    Evaluation score;
};

float roughNormal(Pcg32& rng)
{
    // Sum of four uniforms, scaled to unit variance: cheap and deterministic.
    return (rng.uniform() + rng.uniform() + rng.uniform() + rng.uniform() - 2.0f) * 1.7320508f;
}

Square randomSquare(const Model& model, const SizeRange& sizes, Pcg32& rng)
{
    Square q;
    if (rng.below(2) == 0) {
        int px = 0, py = 0;
        model.errorWeightedPixel(rng.uniform(), px, py);
        q.x = static_cast<int>((px + rng.uniform()) / workingScale);
        q.y = static_cast<int>((py + rng.uniform()) / workingScale);
    } else {
        q.x = static_cast<int>(rng.uniform() * Canvas::widthUnits);
        q.y = static_cast<int>(rng.uniform() * Canvas::heightUnits);
    }
    const float logLo = std::log(static_cast<float>(sizes.lo));
    const float logHi = std::log(static_cast<float>(sizes.hi));
    q.size = std::clamp(static_cast<int>(std::lround(std::exp(rng.uniform(logLo, logHi)))), sizes.lo, sizes.hi);
    q.rotation = static_cast<int>(rng.below(quarterTurn));
    return q;
}

Square mutate(const Square& from, const SizeRange& sizes, Pcg32& rng)
{
    Square q = from;
    switch (rng.below(4)) {
    case 0:
    case 1: {
        const float step = std::max(4.0f, 0.2f * static_cast<float>(q.size));
        q.x = std::clamp(q.x + static_cast<int>(std::lround(roughNormal(rng) * step)), -centreMargin,
                       Canvas::widthUnits + centreMargin);
        q.y = std::clamp(q.y + static_cast<int>(std::lround(roughNormal(rng) * step)), -centreMargin,
                       Canvas::heightUnits + centreMargin);
        break;
    }
    case 2: {
        const int step =
            std::max(1, static_cast<int>(std::lround(roughNormal(rng) * 0.15f * static_cast<float>(q.size))));
        const int sign = rng.below(2) == 0 ? -1 : 1;
        q.size = std::clamp(q.size + sign * std::abs(step), sizes.lo, sizes.hi);
        break;
    }
    default: {
        int turn = static_cast<int>(std::lround(roughNormal(rng) * 6.0f));
        if (turn == 0)
            turn = rng.below(2) == 0 ? -1 : 1;
        q.rotation = ((q.rotation + turn) % quarterTurn + quarterTurn) % quarterTurn;
        break;
    }
    }
    return q;
}

// A compass search around `best`: tries moving each of x, y, size and
// rotation by a step up and down, keeps the first change that lowers the
// error, and halves the steps when none does, down to single units.
void polish(const Model& model, const SizeRange& sizes, Candidate& best)
{
    int move = std::max(1, best.square.size / 4);
    int turn = 8;
    for (;;) {
        bool improved = false;
        for (int k = 0; k < 8; ++k) {
            Square q = best.square;
            const int sign = (k & 1) ? -1 : 1;
            switch (k >> 1) {
            case 0: q.x = std::clamp(q.x + sign * move, -centreMargin, Canvas::widthUnits + centreMargin); break;
            case 1: q.y = std::clamp(q.y + sign * move, -centreMargin, Canvas::heightUnits + centreMargin); break;
            case 2: q.size = std::clamp(q.size + sign * move, sizes.lo, sizes.hi); break;
            default: q.rotation = ((q.rotation + sign * turn) % quarterTurn + quarterTurn) % quarterTurn; break;
            }
            if (q == best.square)
                continue;
            const Evaluation e = model.evaluate(q);
            if (e.delta < best.score.delta) {
                best = {q, e};
                improved = true;
            }
        }
        if (improved)
            continue;
        if (move == 1 && turn == 1)
            return;
        move = std::max(1, move / 2);
        turn = std::max(1, turn / 2);
    }
}

// One climb: the best of `candidates` random squares (or `start` alone, when
// given), then mutations until `patience` in a row bring no gain.
Candidate runClimb(const Model& model, const SizeRange& sizes, const EncoderSettings& settings, std::uint64_t seed,
                   int candidates, const Square* start = nullptr)
{
    Pcg32 rng(seed);
    Candidate best;
    if (start) {
        best = {*start, model.evaluate(*start)};
    } else {
        for (int i = 0; i < candidates; ++i) {
            const Square q = randomSquare(model, sizes, rng);
            const Evaluation e = model.evaluate(q);
            if (e.delta < best.score.delta)
                best = {q, e};
        }
    }
    if (!std::isfinite(best.score.delta))
        return best;
    int failures = 0;
    while (failures < settings.patience) {
        const Square q = mutate(best.square, sizes, rng);
        const Evaluation e = model.evaluate(q);
        if (e.delta < best.score.delta) {
            best = {q, e};
            failures = 0;
        } else {
            ++failures;
        }
    }
    if (settings.polish)
        polish(model, sizes, best);
    return best;
}

// The lowest error wins; on a tie the lowest index, by scanning in order.
const Candidate& bestOf(const std::vector<Candidate>& results)
{
    const Candidate* best = &results[0];
    for (const Candidate& c : results)
        if (c.score.delta < best->score.delta)
            best = &c;
    return *best;
}

SizeRange phaseSizes(const EncoderSettings& settings, int phase)
{
    const double t = settings.phases > 1 ? static_cast<double>(phase) / (settings.phases - 1) : 0.0;
    const double cap = settings.largestSize * std::pow(settings.lastCap / settings.largestSize, t);
    const int hi = std::min(squMaxSize, static_cast<int>(std::lround(cap)));
    const double floor = std::max(settings.smallestSize, cap * settings.floorFraction);
    const int lo = std::min(hi, static_cast<int>(std::lround(floor)));
    return {std::max(1, lo), std::max(1, hi)};
}

void validate(const Raster& target, const EncoderSettings& s)
{
    if (target.width() != workingWidth || target.height() != workingHeight)
        throw std::invalid_argument("the encoder works on a " + std::to_string(workingWidth) + " x " +
                                    std::to_string(workingHeight) + " picture");
    if (s.count < 1 || s.count > 1000000)
        throw std::invalid_argument("the square count must lie between 1 and 1000000");
    if (s.phases < 1 || s.phases > s.count)
        throw std::invalid_argument("the phase count must lie between 1 and the square count");
    if (s.threads < 1 || s.threads > 64 || s.climbs < 1 || s.candidates < 1 || s.patience < 0)
        throw std::invalid_argument("threads, climbs and candidates must be positive");
    if (s.refinePasses < 0 || s.refinePasses > 1000 || s.refineClimbs < 0 || s.refineClimbs > 256 ||
        s.refineCandidates < 1)
        throw std::invalid_argument("refinement passes must lie in 0..1000 and refinement climbs in 0..256");
    if (!(s.floorFraction >= 0.0 && s.floorFraction <= 1.0))
        throw std::invalid_argument("the floor fraction must lie between 0 and 1");
    if (!(s.smallestSize >= 1.0) || !(s.lastCap >= s.smallestSize) || !(s.largestSize >= s.lastCap) ||
        s.largestSize > squMaxSize)
        throw std::invalid_argument("the size bounds must satisfy 1 <= smallest <= last cap <= largest <= 2047");
}

// One refinement pass: every square but the background, bottom to top, is
// searched again with all the others in place: climbs from where it is, and
// fresh climbs from random squares, scored on the pixels no later square
// hides, over the picture the earlier squares make. A square only moves when
// that lowers the error, so a pass never makes the picture worse.
void refinePass(std::vector<Square>& squares, const Raster& target, const EncoderSettings& settings, int pass,
                const std::function<SizeRange(int)>& sizesOf, WorkerPool& pool)
{
    Model model(target);
    const SampleGrid& grid = model.sampleGrid();
    // How many squares above the one under search cover each pixel.
    std::vector<int> above(static_cast<std::size_t>(grid.width * grid.height), 0);
    for (std::size_t i = 1; i < squares.size(); ++i)
        forEachSpan(squares[i], grid, [&](int y, int x0, int x1) {
            for (int x = x0; x < x1; ++x)
                ++above[static_cast<std::size_t>(y * grid.width + x)];
        });
    for (int y = 0; y < grid.height; ++y)
        for (int x = 0; x < grid.width; ++x)
            if (above[static_cast<std::size_t>(y * grid.width + x)] > 0)
                model.setFree(x, y, false);
    model.paint(squares[0]);

    const int jobs = 1 + settings.refineClimbs;
    std::vector<Candidate> results(static_cast<std::size_t>(jobs));
    for (std::size_t i = 1; i < squares.size(); ++i) {
        forEachSpan(squares[i], grid, [&](int y, int x0, int x1) {
            for (int x = x0; x < x1; ++x)
                if (--above[static_cast<std::size_t>(y * grid.width + x)] == 0)
                    model.setFree(x, y, true);
        });
        model.refresh();
        const SizeRange sizes = sizesOf(static_cast<int>(i));
        const Square start = squares[i];
        const std::uint64_t seed =
            deriveSeed(settings.seed, static_cast<std::uint64_t>(pass) + 1u, static_cast<std::uint64_t>(i));
        pool.run(jobs, [&](int j) {
            results[static_cast<std::size_t>(j)] =
                runClimb(model, sizes, settings, deriveSeed(seed, static_cast<std::uint64_t>(j)),
                         settings.refineCandidates, j == 0 ? &start : nullptr);
        });
        const Candidate& best = bestOf(results);
        if (std::isfinite(best.score.delta)) {
            squares[i] = best.square;
            squares[i].r = best.score.r;
            squares[i].g = best.score.g;
            squares[i].b = best.score.b;
        }
        model.paint(squares[i]);
    }
}

} // namespace

std::vector<Square> encodePicture(const Raster& target, const EncoderSettings& settings,
                                  const std::function<void(const EncoderProgress&)>& progress)
{
    validate(target, settings);
    WorkerPool pool(std::min(settings.threads, std::max(settings.climbs, 1 + settings.refineClimbs)));
    Model model(target);
    std::vector<Square> squares;
    squares.reserve(static_cast<std::size_t>(settings.count));

    // The background: one axis-aligned square over the whole canvas in the mean colour.
    Square background;
    background.x = Canvas::widthUnits / 2;
    background.y = Canvas::heightUnits / 2;
    background.size = Canvas::widthUnits;
    background.rotation = 0;
    const Evaluation mean = model.evaluate(background);
    background.r = mean.r;
    background.g = mean.g;
    background.b = mean.b;
    model.apply(background);
    squares.push_back(background);

    std::vector<Candidate> results(static_cast<std::size_t>(settings.climbs));
    auto phaseOf = [&](int index) {
        return static_cast<int>((static_cast<long long>(index) * settings.phases) / settings.count);
    };
    auto sizesOf = [&](int index) { return phaseSizes(settings, phaseOf(index)); };
    auto report = [&](int placed) {
        if (progress)
            progress({placed, settings.count, model.rmse(),
                      placed == settings.count || phaseOf(placed) != phaseOf(placed - 1), 0});
    };
    report(1);

    for (int i = 1; i < settings.count; ++i) {
        const SizeRange sizes = sizesOf(i);
        pool.run(settings.climbs, [&](int j) {
            results[static_cast<std::size_t>(j)] =
                runClimb(model, sizes, settings,
                         deriveSeed(settings.seed, static_cast<std::uint64_t>(i), static_cast<std::uint64_t>(j)),
                         settings.candidates);
        });
        const Candidate& best = bestOf(results);
        Square chosen = best.square;
        chosen.r = best.score.r;
        chosen.g = best.score.g;
        chosen.b = best.score.b;
        if (!std::isfinite(best.score.delta)) {
            // Nothing covered any pixel: repeat the background colour in a
            // harmless tiny square so the count still holds.
            chosen = background;
            chosen.size = 1;
        }
        model.apply(chosen);
        squares.push_back(chosen);
        report(i + 1);
    }

    for (int pass = 0; pass < settings.refinePasses; ++pass) {
        refinePass(squares, target, settings, pass, sizesOf, pool);
        if (progress)
            progress({settings.count, settings.count, rmse(renderWorking(squares), target), true, pass + 1});
    }

    if (settings.refit)
        refitColours(squares, target);
    return squares;
}

Raster renderWorking(const std::vector<Square>& squares)
{
    Raster out(workingWidth, workingHeight, Rgba{0, 0, 0, 1});
    renderSquares(squares, out, workingScale, samplePattern(1));
    return out;
}

Raster renderBoxFiltered(const std::vector<Square>& squares)
{
    Raster out(workingWidth, workingHeight, Rgba{0, 0, 0, 1});
    renderSquares(squares, out, workingScale, samplePattern(boxSamples * boxSamples));
    return out;
}

} // namespace tools
