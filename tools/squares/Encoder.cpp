/*
 * Builds a picture greedily from the bottom up: each new square is the best result of several
 * random climbs run in parallel, and is applied to the model before the search for the next
 * begins. Optional passes then search every square but the background again among the others, and
 * a last step refits the colours. During a parallel run the climbs only read the shared model and
 * each writes its own result slot; the model changes between runs. Seeds come from indices and
 * ties go to the lowest index, so the thread count does not change the result.
 */
#include "squares/Encoder.hpp"

#include "common/SeededRandom.hpp"
#include "squares/ColourRefit.hpp"
#include "squares/EncoderModel.hpp"
#include "squares/SquareRaster.hpp"
#include "squares/WorkerPool.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace tools {

namespace {

// A square may stick out of the canvas a little, never far.
constexpr int centreMargin = 160;
// Rotations repeat every quarter turn for a square.
constexpr int quarterTurn = SquFormat::rotationSteps / 4;

// Both bounds are inclusive, in canvas units.
struct SizeRange {
    int lo;
    int hi;
};

// Climbs rely on a fresh score losing to any real one and not being finite, which marks that
// nothing usable was found.
struct Candidate {
    Square square;
    Evaluation score;
};

// The result stays within about 3.46 either way, so no mutation jumps further than that many
// steps.
float roughNormal(Pcg32& rng)
{
    // Sum of four uniforms, scaled to unit variance: cheap and deterministic.
    return (rng.uniform() + rng.uniform() + rng.uniform() + rng.uniform() - 2.0f) * 1.7320508f;
}

// Only the geometry is chosen here. The colour comes with the evaluation and is copied into the
// square once it has won.
Square randomSquare(const EncoderModel& model, const SizeRange& sizes, Pcg32& rng)
{
    Square q;
    // Half the squares aim at where the picture is still wrong; the other half fall evenly over
    // the canvas, so no region is left out.
    if (rng.below(2) == 0) {
        int px = 0, py = 0;
        model.errorWeightedPixel(rng.uniform(), px, py);
        // The random fraction spreads the centre over the whole working pixel, and the division
        // turns working pixels into canvas units.
        q.x = static_cast<int>((px + rng.uniform()) / workingScale);
        q.y = static_cast<int>((py + rng.uniform()) / workingScale);
    } else {
        q.x = static_cast<int>(rng.uniform() * Canvas::widthUnits);
        q.y = static_cast<int>(rng.uniform() * Canvas::heightUnits);
    }
    // Drawing the logarithm evenly gives each doubling of size the same chance: between 10 and
    // 1000, half the squares come out below 100. The clamp catches rounding at the ends.
    const float logLo = std::log(static_cast<float>(sizes.lo));
    const float logHi = std::log(static_cast<float>(sizes.hi));
    q.size = std::clamp(static_cast<int>(std::lround(std::exp(rng.uniform(logLo, logHi)))), sizes.lo, sizes.hi);
    q.rotation = static_cast<int>(rng.below(quarterTurn));
    return q;
}

// Changes one property at a time: position in half the calls, size in a quarter and rotation in a
// quarter.
Square mutate(const Square& from, const SizeRange& sizes, Pcg32& rng)
{
    Square q = from;
    switch (rng.below(4)) {
    case 0:
    case 1: {
        // Moves scale with the square, so a size of 100 gives a typical step of 20 units, and
        // small squares still move by about 4.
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
        // A turn of zero would waste a try on the same square.
        if (turn == 0)
            turn = rng.below(2) == 0 ? -1 : 1;
        // The remainder of a negative number is negative in C++, so a quarter turn is added and
        // the remainder taken again: rotation 2 turned by -5 ends at quarterTurn - 3.
        q.rotation = ((q.rotation + turn) % quarterTurn + quarterTurn) % quarterTurn;
        break;
    }
    }
    return q;
}

// A compass search around `best`: tries moving each of x, y, size and
// rotation by a step up and down, keeps the first change that lowers the
// error, and halves the steps when none does, down to single units.
void polish(const EncoderModel& model, const SizeRange& sizes, Candidate& best)
{
    // For a size of 100 the moves run 25, 12, 6, 3, 1 while the turns run 8, 4, 2, 1, 1.
    int move = std::max(1, best.square.size / 4);
    int turn = 8;
    for (;;) {
        bool improved = false;
        // The upper bits of k pick the property and the lowest bit the direction: k = 5 makes the
        // square smaller.
        for (int k = 0; k < 8; ++k) {
            Square q = best.square;
            const int sign = (k & 1) ? -1 : 1;
            switch (k >> 1) {
            case 0: q.x = std::clamp(q.x + sign * move, -centreMargin, Canvas::widthUnits + centreMargin); break;
            case 1: q.y = std::clamp(q.y + sign * move, -centreMargin, Canvas::heightUnits + centreMargin); break;
            case 2: q.size = std::clamp(q.size + sign * move, sizes.lo, sizes.hi); break;
            default: q.rotation = ((q.rotation + sign * turn) % quarterTurn + quarterTurn) % quarterTurn; break;
            }
            // A clamp may have undone the change, and then there is nothing new to score.
            if (q == best.square)
                continue;
            const Evaluation e = model.evaluate(q);
            // Only a strict gain is taken, so the search cannot circle between equal squares.
            // Later values of k go on from the improved one.
            if (e.delta < best.score.delta) {
                best = {q, e};
                improved = true;
            }
        }
        if (improved)
            continue;
        // Both steps must be down to 1 with no gain in a full round before the search ends.
        if (move == 1 && turn == 1)
            return;
        move = std::max(1, move / 2);
        turn = std::max(1, turn / 2);
    }
}

// One climb: the best of `candidates` random squares (or `start` alone, when
// given), then mutations until `patience` in a row bring no gain.
Candidate runClimb(const EncoderModel& model, const SizeRange& sizes, const EncoderSettings& settings,
                   std::uint64_t seed, int candidates, const Square* start = nullptr)
{
    // Each climb owns its generator, so its draws do not depend on what other threads do.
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
    // No square tried so far could be scored, so there is nothing to climb from.
    if (!std::isfinite(best.score.delta))
        return best;
    int failures = 0;
    // Each gain resets the count. A patience of 0 skips the mutations but still allows the polish.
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
    // There must be at least one result: validate demands a climb, and a refinement always has the
    // job that starts from the present square.
    const Candidate* best = &results[0];
    for (const Candidate& c : results)
        if (c.score.delta < best->score.delta)
            best = &c;
    return *best;
}

SizeRange phaseSizes(const EncoderSettings& settings, int phase)
{
    const double t = settings.phases > 1 ? static_cast<double>(phase) / (settings.phases - 1) : 0.0;
    // The cap falls by the same factor from phase to phase. From 1600 to a last cap of 100 in five
    // phases it goes 1600, 800, 400, 200, 100; a single phase stays at the largest size.
    const double cap = settings.largestSize * std::pow(settings.lastCap / settings.largestSize, t);
    const int hi = std::min(squMaxSize, static_cast<int>(std::lround(cap)));
    const double floor = std::max(settings.smallestSize, cap * settings.floorFraction);
    // Rounding or a large smallest size must not lift the lower bound above the upper, as clamp
    // needs them in order.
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
    // No more phases than squares, so every phase gets at least one.
    if (s.phases < 1 || s.phases > s.count)
        throw std::invalid_argument("the phase count must lie between 1 and the square count");
    if (s.threads < 1 || s.threads > 64 || s.climbs < 1 || s.candidates < 1 || s.patience < 0)
        throw std::invalid_argument("threads, climbs and candidates must be positive");
    if (s.refinePasses < 0 || s.refinePasses > 1000 || s.refineClimbs < 0 || s.refineClimbs > 256 ||
        s.refineCandidates < 1)
        throw std::invalid_argument("refinement passes must lie in 0..1000 and refinement climbs in 0..256");
    // Written as negated conditions so that NaN, which fails every comparison, is rejected too.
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
    // A fresh model, because the picture is built up again from the background; the encoder's own
    // already holds all the squares.
    EncoderModel model(target);
    const SampleGrid& grid = model.sampleGrid();
    // How many squares above the one under search cover each pixel.
    std::vector<int> above(static_cast<std::size_t>(grid.width * grid.height), 0);
    // Counting starts at 1 since the background lies under everything and is never searched again.
    for (std::size_t i = 1; i < squares.size(); ++i)
        forEachSpan(squares[i], grid, [&](int y, int x0, int x1) {
            for (int x = x0; x < x1; ++x)
                ++above[static_cast<std::size_t>(y * grid.width + x)];
        });
    for (int y = 0; y < grid.height; ++y)
        for (int x = 0; x < grid.width; ++x)
            if (above[static_cast<std::size_t>(y * grid.width + x)] > 0)
                model.cover(x, y);
    model.paint(squares[0]);

    // Job 0 climbs from where the square is; the others start from random squares.
    const int jobs = 1 + settings.refineClimbs;
    std::vector<Candidate> results(static_cast<std::size_t>(jobs));
    for (std::size_t i = 1; i < squares.size(); ++i) {
        // Takes this square out of the counts, which then cover only later squares. A pixel under
        // squares 3 and 7 starts at 2, drops to 1 at square 3 and stays hidden, and is uncovered
        // at square 7. This must use the old place, so it comes before the square is replaced.
        forEachSpan(squares[i], grid, [&](int y, int x0, int x1) {
            for (int x = x0; x < x1; ++x)
                if (--above[static_cast<std::size_t>(y * grid.width + x)] == 0)
                    model.uncover(x, y);
        });
        model.refresh();
        // The index gives the same size range as when the square was first placed, so large early
        // squares stay large.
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
        // A square with no visible pixel to score keeps its old place and colour.
        if (std::isfinite(best.score.delta)) {
            squares[i] = best.square;
            squares[i].r = best.score.r;
            squares[i].g = best.score.g;
            squares[i].b = best.score.b;
        }
        // Painted whether it moved or not, because the next squares are scored over it.
        model.paint(squares[i]);
    }
}

} // namespace

std::vector<Square> encodePicture(const Raster& target, const EncoderSettings& settings,
                                  const std::function<void(const EncoderProgress&)>& progress)
{
    validate(target, settings);
    // More threads than the larger of the two job counts would sit idle: 16 threads for 8 climbs
    // and 4 refinement climbs come down to 8.
    WorkerPool pool(std::min(settings.threads, std::max(settings.climbs, 1 + settings.refineClimbs)));
    EncoderModel model(target);
    std::vector<Square> squares;
    squares.reserve(static_cast<std::size_t>(settings.count));

    // The background: one axis-aligned square over the whole canvas in the mean colour.
    Square background;
    background.x = Canvas::widthUnits / 2;
    background.y = Canvas::heightUnits / 2;
    // The canvas is wider than high, so a square as wide as the canvas covers it from top to
    // bottom as well.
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
        // The product is taken in long long, since a million squares in many phases would overflow
        // an int. With 100 squares in 4 phases, index 25 is the first of phase 1.
        return static_cast<int>((static_cast<long long>(index) * settings.phases) / settings.count);
    };
    auto sizesOf = [&](int index) { return phaseSizes(settings, phaseOf(index)); };
    auto report = [&](int placed) {
        // Progress marks a phase end when the next index belongs to a new phase, or when the last
        // square is placed; in that example, at 25 placed.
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
        // This refers into results, which the next run overwrites, so the square is copied out at
        // once.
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
        // The next climbs measure their gain against the picture including this square.
        model.apply(chosen);
        squares.push_back(chosen);
        report(i + 1);
    }

    for (int pass = 0; pass < settings.refinePasses; ++pass) {
        refinePass(squares, target, settings, pass, sizesOf, pool);
        if (progress) {
            EncoderProgress passEnd;
            passEnd.squares = settings.count;
            passEnd.total = settings.count;
            // The passes work on models of their own, so the error is measured from a new
            // rendering, not taken from the model above.
            passEnd.rmse = rmse(renderWorking(squares), target);
            passEnd.phaseEnd = true;
            // Passes count from 1 here; 0 marks reports from the first build.
            passEnd.pass = pass + 1;
            progress(passEnd);
        }
    }

    // This comes last because the fit holds only for settled places and stacking order.
    if (settings.refit)
        refitColours(squares, target);
    return squares;
}

Raster renderWorking(const std::vector<Square>& squares)
{
    Raster out(workingWidth, workingHeight, Rgba{0, 0, 0, 1});
    // One sample per working pixel, so edges are hard.
    renderSquares(squares, out, workingScale, samplePattern(1));
    return out;
}

Raster renderBoxFiltered(const std::vector<Square>& squares)
{
    Raster out(workingWidth, workingHeight, Rgba{0, 0, 0, 1});
    // With boxSamples x boxSamples samples a pixel, edge pixels mix the squares they show.
    renderSquares(squares, out, workingScale, samplePattern(boxSamples * boxSamples));
    return out;
}

} // namespace tools
