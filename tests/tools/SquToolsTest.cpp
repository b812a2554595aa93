/*
 * Checks the square-picture tools on small inputs: the byte format as written and read, the
 * rasteriser that turns squares into pixel spans, the encoder with its colour refit, and the
 * pairing of two square lists. The format tests build files byte by byte through local helpers, so
 * writer and reader are held to fixed bytes and not merely to each other. Where a result has no
 * obvious expected value, a slower independent method supplies it: a corner polygon test for the
 * rasteriser, a search over all permutations for the assignment. The encoder tests share one
 * synthetic picture and one reduced group of settings, and every test makes its own inputs, so
 * their order does not matter.
 */
#include "common/Raster.hpp"
#include "squares/ColourRefit.hpp"
#include "squares/Encoder.hpp"
#include "squares/Matching.hpp"
#include "squares/Squ.hpp"
#include "squares/SquareRaster.hpp"

#include "scenes/SquReader.hpp"
#include "support/SquBytes.hpp"

#include <SFML/System/MemoryInputStream.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>

namespace {

using tools::Square;

// Takes ints so that character literals and hex values can share one braced list; each value keeps
// only its low 8 bits.
std::vector<std::uint8_t> bytes(std::initializer_list<int> values)
{
    std::vector<std::uint8_t> out;
    for (const int v : values)
        out.push_back(static_cast<std::uint8_t>(v));
    return out;
}

// Gives the 18 bytes that precede any shared fields or records: the signature, 1920 (80 07) and
// 1080 (38 04) as 16-bit values, then count and flags in 32 bits each, all low byte first.
std::vector<std::uint8_t> header(std::uint32_t count, std::uint32_t flags)
{
    std::vector<std::uint8_t> out = bytes({'S', 'Q', 'U', '0', '0', '2', 0x80, 0x07, 0x38, 0x04});
    // Shifting instead of copying memory puts the low byte first on any host: a count of 1 becomes
    // 01 00 00 00.
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(count >> (8 * i)));
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(flags >> (8 * i)));
    return out;
}

TEST(SquFormat, WritesTheDocumentedRecordLayout)
{
    // A red square of size 20 centred at (1000, 500), rotation field 128.
    const Square red{1000, 500, 20, 128, 255, 0, 0};
    std::vector<std::uint8_t> expected = header(1, 0);
    // The first six bytes are one little-endian 48-bit number, 0x87D23E840014. From the low end it
    // holds size in 11 bits (20), rotation in 9 bits (128), then x and y in 14 bits each, stored
    // with 8192 added: 9192 is 1000 and 8692 is 500. Red, green and blue follow as plain bytes.
    const auto record = bytes({0x14, 0x00, 0x84, 0x3E, 0xD2, 0x87, 0xFF, 0x00, 0x00});
    expected.insert(expected.end(), record.begin(), record.end());
    // The fixed bytes catch a layout change made in writer and reader alike, which a round trip
    // would let through.
    EXPECT_EQ(tools::encodeSqu({red}), expected);
    EXPECT_EQ(tools::decodeSqu(expected), std::vector<Square>{red});
    // A full turn has 512 steps and the angle runs backwards: 128 steps are 90 degrees, reported
    // as 360 - 90 = 270.
    EXPECT_DOUBLE_EQ(tools::rotationDegrees(128), 270.0);
    EXPECT_DOUBLE_EQ(tools::rotationDegrees(0), 0.0);
}

TEST(SquFormat, RoundTripsEveryFieldAtItsLimits)
{
    // The first two rows hold the lowest and highest value of each field: x and y from -8192 to
    // 8191, size 0 to 2047, rotation 0 to 511. A field one bit too narrow or a lost sign would
    // spill into its neighbour and show here.
    const std::vector<Square> squares = {
        {-8192, -8192, 0, 0, 0, 0, 0},
        {8191, 8191, 2047, 511, 255, 255, 255},
        {0, 1079, 1, 1, 1, 2, 3},
        {1919, 0, 1024, 256, 128, 64, 32},
    };
    EXPECT_EQ(tools::decodeSqu(tools::encodeSqu(squares)), squares);
}

TEST(SquFormat, RefusesSquaresThatDoNotFit)
{
    // Each row is just one step outside a single field's range, so the encoder has to throw rather
    // than let the value wrap into the neighbouring bits.
    const Square rows[] = {
        {8192, 0, 10, 0, 0, 0, 0},
        {0, -8193, 10, 0, 0, 0, 0},
        {0, 0, 2048, 0, 0, 0, 0},
        {0, 0, -1, 0, 0, 0, 0},
    };
    for (const Square& q : rows)
        EXPECT_THROW(tools::encodeSqu({q}), std::invalid_argument) << q.x << ", " << q.y << " size " << q.size;
}

TEST(SquFormat, ReadsTheSharedFieldLayouts)
{
    // Flags 3: shared rotation 128 and size 10, 4-byte geometry (x, y as 16 bits).
    std::vector<std::uint8_t> file = header(2, 3);
    // Positions carry the same 8192 offset as in the full record: E8 23 is 0x23E8 = 9192, so x is
    // 1000, and 00 20 is 8192, so 0. The two shared values stand once, before the first record,
    // and apply to both squares.
    const auto rest = bytes({128, 0, 10, 0,                     // shared rotation, shared size
                             0xE8, 0x23, 0xF4, 0x21, 1, 2, 3,   // (1000, 500)
                             0x00, 0x20, 0x00, 0x20, 4, 5, 6}); // (0, 0)
    file.insert(file.end(), rest.begin(), rest.end());
    const std::vector<Square> expected = {{1000, 500, 10, 128, 1, 2, 3}, {0, 0, 10, 128, 4, 5, 6}};
    EXPECT_EQ(tools::decodeSqu(file), expected);
}

TEST(SquFormat, RejectsDamagedFiles)
{
    struct Row {
        const char* name;
        std::vector<std::uint8_t> data;
    };
    std::vector<std::uint8_t> older = header(0, 0);
    older[5] = '1';
    // Two full records make 18 + 2 * 9 = 36 bytes; without the last one the second square lacks
    // its blue byte.
    std::vector<std::uint8_t> cut = tools::encodeSqu({{1, 2, 3, 4, 5, 6, 7}, {1, 2, 3, 4, 5, 6, 7}});
    cut.pop_back();
    // The count promises over four billion records and no data follows. The reader must compare it
    // with the bytes present before reserving memory, because std::bad_alloc is not a
    // std::runtime_error and would fail the expectation below.
    std::vector<std::uint8_t> huge = header(0xFFFFFFFFu, 0);
    const Row rows[] = {
        {"Empty", {}},
        {"OlderVersion", older},
        {"HeaderCutShort", bytes({'S', 'Q', 'U', '0', '0', '2', 0, 0})},
        {"RecordCutShort", cut},
        {"CountBeyondTheData", huge},
    };
    for (const Row& row : rows)
        EXPECT_THROW(tools::decodeSqu(row.data), std::runtime_error) << row.name;
}

// squ-render must show any file as the show shows it: for every layout the
// flags can choose, including flag bits the format does not name, the
// tools' reader and the show's reader agree square by square.
TEST(SquFormat, ReadsEveryFlagLayoutAsTheShowDoes)
{
    using namespace squbytes;
    for (const std::uint32_t flags : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 0x80000003u, 0xFFFFFFFFu}) {
        const int squares[3][4] = {{40, 100, 960, 540}, {7, 511, -30, 1100}, {2047, 0, 0, 0}}; // size/rot, x, y
        std::string file = squbytes::header(3, flags, 300, 25);
        for (const auto& q : squares) {
            // The casts keep the low 8 bits, so sizes and positions outside 0 to 255 still give
            // usable colours: 2047 becomes 255 and -30 becomes 226.
            const std::string colour = rgb(static_cast<std::uint8_t>(q[0]), 20, static_cast<std::uint8_t>(q[2]));
            // The order of the cases matters. Only the exact values 0, 1 and 2 select the full and
            // twelve-bit records; otherwise both low bits set means the shared layout, as with 7
            // or 0x80000003. What remains (4, 5, 6 and 8) has records of nothing but a colour.
            if (flags == 0)
                file += fullRecord(q[0], q[1], q[2], q[3], colour);
            else if (flags == 1 || flags == 2)
                file += twelveBitRecord(q[0], q[2], q[3], colour);
            else if ((flags & 3u) == 3u)
                file += sharedRecord(q[2], q[3], colour);
            else
                file += colour;
        }
        const std::vector<Square> tools = tools::decodeSqu(std::vector<std::uint8_t>(file.begin(), file.end()));
        // The stream reads straight from the string's memory and keeps no copy, so the file must
        // stay alive and unchanged until loading is done.
        sf::MemoryInputStream stream(file.data(), file.size());
        std::vector<sf::Transformable> show;
        std::vector<DDD::Color3D> colours;
        ASSERT_TRUE(loadSquTransformables(stream, show, colours)) << "flags " << flags;
        // Has to stop the test on a mismatch, since the loop below indexes the show's list by the
        // tools' count.
        ASSERT_EQ(tools.size(), show.size()) << "flags " << flags;
        for (std::size_t k = 0; k < tools.size(); ++k) {
            const Square& q = tools[k];
            const std::string where = "flags " + std::to_string(flags) + ", square " + std::to_string(k);
            EXPECT_EQ(sf::Vector2f(static_cast<float>(q.x), static_cast<float>(q.y)), show[k].getPosition()) << where;
            EXPECT_EQ(static_cast<float>(q.size), show[k].getScale().x) << where;
            EXPECT_NEAR(tools::rotationDegrees(q.rotation), show[k].getRotation().asDegrees(), 1e-3) << where;
            // The show holds colours as floats from 0 to 1; scaling by 255 and adding 0.5 before
            // the cast rounds to the nearest byte, where plain truncation could land one too low.
            EXPECT_EQ(sf::Color(q.r, q.g, q.b), sf::Color(static_cast<std::uint8_t>(colours[k].r * 255.f + 0.5f),
                                                          static_cast<std::uint8_t>(colours[k].g * 255.f + 0.5f),
                                                          static_cast<std::uint8_t>(colours[k].b * 255.f + 0.5f)))
                << where;
        }
    }
}

// Spans are half open, so x1 - x0 is the number of pixels in each.
int coveredPixels(const Square& q, const tools::SampleGrid& grid)
{
    int count = 0;
    tools::forEachSpan(q, grid, [&count](int, int x0, int x1) { count += x1 - x0; });
    return count;
}

// Whether point (px, py) lies inside the square's corner polygon.
bool insideCorners(const Square& q, double px, double py)
{
    // With size 0 all corners coincide and every cross product is 0, which the sign test below
    // would take for inside.
    if (q.size <= 0)
        return false;
    double x[4], y[4];
    for (int k = 0; k < 4; ++k)
        tools::squareCorner(q, k, x[k], y[k]);
    bool positive = false, negative = false;
    for (int k = 0; k < 4; ++k) {
        // The sign tells on which side of edge k the point lies. Values within 1e-9 of zero count
        // for neither side, so a point on the edge is inside.
        const double cross = (x[(k + 1) % 4] - x[k]) * (py - y[k]) - (y[(k + 1) % 4] - y[k]) * (px - x[k]);
        positive = positive || cross > 1e-9;
        negative = negative || cross < -1e-9;
    }
    // A point outside a convex polygon sees edges on both sides, so mixed signs mean outside. This
    // holds whichever way round the corners run.
    return !(positive && negative);
}

TEST(SquareRaster, CoversThePixelsWhoseCentresLieInside)
{
    const tools::SampleGrid grid{64, 48, 1.0, 0.5, 0.5};
    struct Row {
        const char* name;
        Square square;
        int expected; // -1: only compare with the corner polygon
    };
    // The counts follow from the edges: centre 20 and side 10 span 15 to 25, ten pixel centres
    // each way, so 100. Centred on the origin only 0 to 5 remains on the grid, so 5 * 5 = 25. Rows
    // with -1 have slanted edges and rely on the polygon alone.
    const Row rows[] = {
        {"AxisAlignedEvenSide", {20, 20, 10, 0, 0, 0, 0}, 100},
        {"QuarterTurnIsTheSameSquare", {20, 20, 10, 128, 0, 0, 0}, 100},
        {"ClippedAtTheCorner", {0, 0, 10, 0, 0, 0, 0}, 25},
        {"EntirelyOffTheGrid", {-40, 10, 10, 0, 0, 0, 0}, 0},
        {"SizeZero", {20, 20, 0, 0, 0, 0, 0}, 0},
        {"TurnedAnEighth", {31, 23, 17, 64, 0, 0, 0}, -1},
        {"TurnedOddly", {30, 21, 23, 37, 0, 0, 0}, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.expected >= 0) {
            EXPECT_EQ(coveredPixels(row.square, grid), row.expected);
        }
        std::vector<tools::Span> spans;
        tools::squareSpans(row.square, grid, spans);
        std::vector<char> covered(64 * 48, 0);
        // The index has no bounds check, so this relies on the spans being clipped to the 64 x 48
        // grid.
        for (const tools::Span& s : spans)
            for (int x = s.x0; x < s.x1; ++x)
                covered[static_cast<std::size_t>(s.y * 64 + x)] = 1;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x)
                EXPECT_EQ(covered[static_cast<std::size_t>(y * 64 + x)] != 0,
                          insideCorners(row.square, x + 0.5, y + 0.5))
                    << "pixel " << x << ", " << y;
    }
}

TEST(SquareRaster, LaterSquaresCoverEarlierOnes)
{
    tools::Raster image(8, 8);
    // The red square fills the whole 8 x 8 image and the blue one pixels 2 to 5 each way. With a
    // single sample per pixel nothing is blended, so the exact comparisons hold.
    tools::renderSquares({{4, 4, 8, 0, 255, 0, 0}, {4, 4, 4, 0, 0, 0, 255}}, image, 1.0, tools::samplePattern(1));
    EXPECT_EQ(image.at(0, 0).r, 1.0f);
    EXPECT_EQ(image.at(4, 4).b, 1.0f);
    EXPECT_EQ(image.at(4, 4).r, 0.0f);
}

// A small test picture at the working size: a violet field, a pale disc, a dark bar.
tools::Raster testPicture()
{
    tools::Raster picture(tools::workingWidth, tools::workingHeight, {0.6f, 0.0f, 1.0f, 1.0f});
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            // The disc ends above y = 190 and the bar starts below y = 200, so the two shapes
            // never overlap.
            if (std::hypot(x - 300.0, y - 120.0) < 70.0)
                picture.at(x, y) = {0.95f, 0.85f, 1.0f, 1.0f};
            if (y > 200 && x > 40 && x < 200)
                picture.at(x, y) = {0.1f, 0.0f, 0.2f, 1.0f};
        }
    }
    return picture;
}

// Other tests lean on these numbers: 60 squares in 3 phases give 20 per phase, and 3 climbs sit
// between the thread counts tried. Change them together with those tests.
tools::EncoderSettings smallSettings()
{
    tools::EncoderSettings settings;
    settings.count = 60;
    settings.phases = 3;
    settings.candidates = 60;
    settings.climbs = 3;
    settings.refinePasses = 2;
    settings.refineCandidates = 60;
    return settings;
}

TEST(Encoder, ResultDoesNotDependOnTheThreadCount)
{
    // Climbs go to whichever thread is free, so thread counts below, at and
    // above the number of climbs per square must all give the same squares.
    tools::EncoderSettings one = smallSettings();
    one.threads = 1;
    const tools::Raster picture = testPicture();
    const std::vector<Square> reference = tools::encodePicture(picture, one);
    for (int threads : {2, 3, 5}) {
        tools::EncoderSettings many = smallSettings();
        many.threads = threads;
        EXPECT_EQ(tools::encodePicture(picture, many), reference) << threads << " threads";
    }
}

TEST(Encoder, ErrorFallsAndSizesShrinkPhaseByPhase)
{
    const tools::Raster picture = testPicture();
    tools::EncoderSettings settings = smallSettings();
    // A refit would alter the colours after the last reported error, and that error is later
    // compared with the returned squares.
    settings.refit = false;
    std::vector<double> errors;     // after each placed square
    std::vector<double> refinement; // after each refinement pass
    // Pass 0 reports squares as they are placed, later passes report refinement, so one callback
    // fills both lists.
    const std::vector<Square> squares = tools::encodePicture(picture, settings, [&](const tools::EncoderProgress& p) {
        (p.pass == 0 ? errors : refinement).push_back(p.rmse);
    });
    ASSERT_EQ(squares.size(), 60u);
    ASSERT_EQ(errors.size(), 60u);
    ASSERT_EQ(refinement.size(), static_cast<std::size_t>(settings.refinePasses));
    for (std::size_t i = 1; i < errors.size(); ++i)
        EXPECT_LE(errors[i], errors[i - 1] + 1e-12) << "square " << i;
    EXPECT_LT(errors.back(), 0.5 * errors.front());
    // Refinement never makes the picture worse, pass after pass, and helps overall.
    EXPECT_LT(refinement.back(), errors.back());
    // Starting from the last placement error makes the first pass answer to the picture it was
    // given.
    double previous = errors.back();
    for (std::size_t i = 0; i < refinement.size(); ++i) {
        EXPECT_LE(refinement[i], previous + 1e-9) << "pass " << i + 1;
        previous = refinement[i];
    }
    // The encoder's own error is exactly the error of the squares as drawn.
    EXPECT_NEAR(tools::rmse(tools::renderWorking(squares), picture), refinement.back(), 1e-6);
    // Each phase's largest square is no larger than the previous phase's.
    int previousLargest = tools::squMaxSize;
    // Squares 20 * phase up to 20 * phase + 19 belong to one phase. Square 0 is left out of the
    // first, which is itself bounded only by the format's largest size.
    for (int phase = 0; phase < 3; ++phase) {
        int largest = 0;
        for (int i = std::max(1, phase * 20); i < (phase + 1) * 20; ++i)
            largest = std::max(largest, squares[static_cast<std::size_t>(i)].size);
        EXPECT_LE(largest, previousLargest) << "phase " << phase;
        previousLargest = largest;
    }
}

TEST(Encoder, ColourRefitNeverRaisesTheError)
{
    const tools::Raster picture = testPicture();
    tools::EncoderSettings settings = smallSettings();
    settings.refit = false;
    std::vector<Square> squares = tools::encodePicture(picture, settings);
    // Must be measured before the refit, which changes the squares in place. Both measurements use
    // the box-filtered drawing, so they can be compared.
    const double before = tools::rmse(tools::renderBoxFiltered(squares), picture);
    tools::refitColours(squares, picture);
    EXPECT_LE(tools::rmse(tools::renderBoxFiltered(squares), picture), before + 1e-9);
}

TEST(Encoder, ColourRefitRecoversTheColoursOfABoxFilteredPicture)
{
    // Turned squares at odd places: many working pixels mix two or three of
    // them, so only a fit that weighs the mixes gets every colour back.
    const std::vector<Square> truth = {{960, 540, 1920, 0, 20, 10, 60},
                                       {701, 403, 333, 37, 230, 40, 90},
                                       {903, 455, 211, 90, 30, 200, 120},
                                       {1203, 611, 157, 5, 250, 250, 10},
                                       {1250, 650, 41, 70, 0, 90, 255}};
    const tools::Raster picture = tools::renderBoxFiltered(truth);
    std::vector<Square> squares = truth;
    // Only the colours are reset; positions, sizes and rotations stay true, so any difference
    // afterwards comes from the refit.
    for (Square& q : squares)
        q.r = q.g = q.b = 128;
    tools::refitColours(squares, picture);
    for (std::size_t i = 0; i < truth.size(); ++i) {
        // One step of tolerance is left because the fitted colours end up as whole bytes.
        EXPECT_NEAR(squares[i].r, truth[i].r, 1) << "square " << i;
        EXPECT_NEAR(squares[i].g, truth[i].g, 1) << "square " << i;
        EXPECT_NEAR(squares[i].b, truth[i].b, 1) << "square " << i;
    }
    EXPECT_LT(tools::rmse(tools::renderBoxFiltered(squares), picture), 0.5 / 255.0);
}

TEST(Encoder, RefusesAPictureOfTheWrongSize)
{
    EXPECT_THROW(tools::encodePicture(tools::Raster(100, 100), smallSettings()), std::invalid_argument);
}

TEST(Matching, AssignmentFindsTheCheapestPairing)
{
    struct Row {
        const char* name;
        int rows;
        int columns;
        std::vector<double> cost;
    };
    // Costs are stored row by row. In GreedyWouldFail, giving row 0 its cheapest column costs 1 +
    // 100 = 101, while crossing over costs 2 + 2 = 4. In MoreColumns the best is 1 + 2 = 3, from
    // columns 3 and 0.
    const Row table[] = {
        {"Identity", 3, 3, {0, 5, 5, 5, 0, 5, 5, 5, 0}},
        {"Reversed", 3, 3, {9, 9, 1, 9, 1, 9, 1, 9, 9}},
        {"GreedyWouldFail", 2, 2, {1, 2, 2, 100}},
        {"MoreColumns", 2, 4, {7, 3, 9, 1, 2, 8, 6, 1}},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        const std::vector<int> result = tools::solveAssignment(row.cost, row.rows, row.columns);
        auto total = [&row](const std::vector<int>& columnOfRow) {
            double sum = 0;
            for (int i = 0; i < row.rows; ++i)
                sum += row.cost[static_cast<std::size_t>(i * row.columns + columnOfRow[static_cast<std::size_t>(i)])];
            return sum;
        };
        // Brute force over every injective choice of columns.
        std::vector<int> columns(static_cast<std::size_t>(row.columns));
        // next_permutation visits every order only when it starts from the sorted one.
        std::iota(columns.begin(), columns.end(), 0);
        double best = 1e300;
        // Only the first `rows` entries of each permutation count, so with spare columns the same
        // pairing comes up more than once, which does no harm to a minimum.
        do
            best = std::min(best, total(std::vector<int>(columns.begin(), columns.begin() + row.rows)));
        while (std::next_permutation(columns.begin(), columns.end()));
        // Totals are compared, not columns, so another pairing of equal cost would also pass.
        EXPECT_DOUBLE_EQ(total(result), best);
    }
}

TEST(Matching, PartnersArePairedAndTurnTheShortWay)
{
    const std::vector<Square> from = {{100, 100, 50, 10, 255, 0, 0}, {1800, 900, 60, 0, 0, 0, 255}};
    // The partners in the opposite order, one a quarter turn away in storage only.
    const std::vector<Square> to = {
        {1790, 910, 60, 128, 0, 0, 250}, {110, 90, 50, 20, 250, 0, 0}, {960, 540, 5, 0, 0, 255, 0}};
    const std::vector<Square> matched = tools::matchForMorph(from, to);
    // The result has the length of `to` but the order of `from`: entry i is the partner of
    // from[i], and squares without a partner come after.
    ASSERT_EQ(matched.size(), 3u);
    EXPECT_EQ(matched[0].x, 110);
    EXPECT_EQ(matched[1].x, 1790);
    EXPECT_EQ(matched[2].x, 960); // the unpaired square keeps to the end
    // 128 is a quarter turn (90 degrees); the same square stored as 0 turns not at all.
    EXPECT_EQ(matched[1].rotation % 128, 0);
    // The stored 128 would read as 270 degrees and fail here, though it looks the same as 0. Of
    // the multiples of 128 only 0 stays within 45 degrees of the start.
    EXPECT_LE(std::abs(tools::rotationDegrees(matched[1].rotation) - tools::rotationDegrees(from[1].rotation)), 45.0);
    // The first list may not be longer than the second: with three squares against two, one would
    // have no partner to turn into.
    EXPECT_THROW(tools::matchForMorph(to, from), std::invalid_argument);
}

} // namespace
