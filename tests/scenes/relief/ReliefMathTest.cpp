#include "scenes/Random.hpp"
#include "scenes/Relief.hpp"
#include "scenes/Scene1.hpp"
#include "scenes/Scene2.hpp"
#include "scenes/Scene3.hpp"
#include "support/RowName.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace {

} // namespace

TEST(RandomTest, FirstValuesOfTheSequence)
{
    XorShift64Star generator;
    EXPECT_NEAR(generator.next(), 0.1932954f, 1e-7f);
    EXPECT_NEAR(generator.next(), 0.6907930f, 1e-7f);
    EXPECT_NEAR(generator.next(), 0.3990179f, 1e-7f);
}

TEST(RandomTest, ResetStartsTheProcessSequenceAgain)
{
    resetRandom();
    const float first = nextRandom();
    nextRandom();
    resetRandom();
    EXPECT_EQ(nextRandom(), first);
    EXPECT_NEAR(first, 0.1932954f, 1e-7f);
}

TEST(RandomTest, ValuesStayInTheUnitInterval)
{
    XorShift64Star generator;
    for (int i = 0; i < 100000; ++i) {
        const float value = generator.next();
        ASSERT_GE(value, 0.f);
        ASSERT_LE(value, 1.f);
    }
}

namespace {

struct LightnessRow {
    const char* name;
    sf::Color color;
    float height; // ten times the lightness, as the logo relief raises it
};

// Rows print as their names in test listings.
void PrintTo(const LightnessRow& row, std::ostream* out)
{
    *out << row.name;
}

const LightnessRow lightnessRows[] = {
    {"White", sf::Color::White, 10.f},       {"Black", sf::Color::Black, 0.f},
    {"PureRed", sf::Color(255, 0, 0), 5.f},  {"MidGrey", sf::Color(128, 128, 128), 5.0196078f},
    {"Orange", sf::Color(255, 128, 0), 5.f}, {"TransparentWhite", sf::Color(255, 255, 255, 0), 10.f},
};

class LightnessTest : public ::testing::TestWithParam<LightnessRow> {};

} // namespace

TEST_P(LightnessTest, TenTimesLightnessIsTheLogoHeight)
{
    EXPECT_NEAR(10.f * Relief::lightness(GetParam().color), GetParam().height, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Pixels, LightnessTest, ::testing::ValuesIn(lightnessRows), rowName<LightnessRow>);

TEST(ReliefTest, PictureSizeLimit)
{
    EXPECT_TRUE(Relief::fits({0, 0}));
    EXPECT_TRUE(Relief::fits({512, 512}));
    EXPECT_TRUE(Relief::fits({262144, 1}));
    EXPECT_FALSE(Relief::fits({513, 512}));
    EXPECT_FALSE(Relief::fits({4096, 4096}));
    // A product that wraps in 32 bits must still be refused.
    EXPECT_FALSE(Relief::fits({65536, 65536}));
}

namespace {

struct OuterRow {
    const char* name;
    unsigned x, y;
    float t;
    float rate;
    float height;
};

// Rows print as their names in test listings.
void PrintTo(const OuterRow& row, std::ostream* out)
{
    *out << row.name;
}

// Worked out by hand in double precision from the bowl's formula.
const OuterRow outerRows[] = {
    {"RimCornerAtRiseStart", 0, 0, 15.f, 0.3f, -9.91599f}, {"InnerEdgeAtRiseStart", 19, 30, 15.f, 0.3f, -16.97755f},
    {"RimCornerHalfRisen", 0, 0, 16.f, 0.f, -3.91599f},    {"FarCornerMidRise", 59, 59, 17.f, 0.5f, 2.92548f},
    {"RimCornerRisen", 0, 0, 20.f, 0.3f, 6.08150f},        {"RiseHeldRippleGoesOn", 0, 0, 25.f, 0.3f, 5.22513f},
};

class OuterHeightTest : public ::testing::TestWithParam<OuterRow> {};

} // namespace

TEST_P(OuterHeightTest, BowlRisesFromFifteenToTwenty)
{
    const OuterRow& row = GetParam();
    EXPECT_NEAR(Scene1::outerHeight(row.x, row.y, row.t, row.rate), row.height, 2e-4f);
}

INSTANTIATE_TEST_SUITE_P(Tiles, OuterHeightTest, ::testing::ValuesIn(outerRows), rowName<OuterRow>);

namespace {

struct ZoomRow {
    const char* name;
    float musicOffset;
    int current;
    int step;
};

// Rows print as their names in test listings.
void PrintTo(const ZoomRow& row, std::ostream* out)
{
    *out << row.name;
}

const ZoomRow zoomRows[] = {
    {"BeforeZoomStart", 49.f, 0, 0},
    {"AtZoomStartExactly", 49.534f, 0, 0},
    {"BeforeKeepsCurrent", 40.f, 3, 3},
    {"JustAfterStart", 49.535f, 0, 1},
    {"JustBeforeSecond", 49.866f, 1, 1},
    {"Second", 49.870f, 1, 2},
    {"Third", 50.204f, 2, 3},
    {"Fourth", 50.538f, 3, 4},
    {"JumpStraightToFour", 50.6f, 0, 4},
    {"StaysAtFour", 60.f, 4, 4},
};

class ZoomStepTest : public ::testing::TestWithParam<ZoomRow> {};

} // namespace

TEST_P(ZoomStepTest, StepFollowsTheMusic)
{
    const ZoomRow& row = GetParam();
    EXPECT_EQ(Scene2::zoomStepAt(row.musicOffset, ShowTimes::zoomStart, row.current), row.step);
}

INSTANTIATE_TEST_SUITE_P(MusicOffsets, ZoomStepTest, ::testing::ValuesIn(zoomRows), rowName<ZoomRow>);

TEST(Scene2Test, DriftStartsAfterTenSecondsAndStopsGrowingAtThirty)
{
    EXPECT_FLOAT_EQ(Scene2::driftDistance(0.f), 0.f);
    EXPECT_FLOAT_EQ(Scene2::driftDistance(10.f), 0.f);
    EXPECT_NEAR(Scene2::driftDistance(18.5f), 52.200625f, 1e-3f);
    EXPECT_FLOAT_EQ(Scene2::driftDistance(20.f), 100.f);
    EXPECT_FLOAT_EQ(Scene2::driftDistance(45.f), 1600.f);
}

TEST(Scene3Test, WaveStartsFlatAndGrowsTenUnitsPerSecond)
{
    // Just past six seconds only the lightness term is left: five times it.
    EXPECT_NEAR(Scene3::waveHeight(7, 3, 6.0001f, 0.6f), 3.f, 1e-3f);
    // At seven seconds tile (x, y) swings sin(y + 10 x) x 10.
    EXPECT_NEAR(Scene3::waveHeight(7, 3, 7.f, 0.f), 10.f * std::sin(73.f), 1e-4f);
    EXPECT_NEAR(Scene3::waveHeight(0, 0, 8.5f, 1.f), 5.f, 1e-5f);
}
