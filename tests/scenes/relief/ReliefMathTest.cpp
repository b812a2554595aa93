/*
 * Pins the numbers behind the scenes: the random sequence, the height taken from a pixel's
 * lightness, the picture size limit, and the motion of tiles, zoom, eye and text over time. The
 * functions are called directly with times and positions, so nothing is drawn. Most motion tests
 * check the shape of a curve (where it starts, holds, rises or speeds up) and not its exact
 * values, which leaves room to retune a formula within those bounds. The times come from ShowTimes
 * where the music sets them.
 */
#include "facts/ShowTimes.hpp"
#include "scenes/Random.hpp"
#include "scenes/Relief.hpp"
#include "scenes/Scene1.hpp"
#include "scenes/Scene2.hpp"
#include "scenes/Scene3.hpp"
#include "support/RowName.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <ostream>
#include <string>

// A new generator starts from a fixed state, so its values can be written down. Another seed or
// another conversion to float would change them.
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
    // Moves the sequence on, so that the second reset has something to undo.
    nextRandom();
    resetRandom();
    EXPECT_EQ(nextRandom(), first);
    // The same value as from a new generator, which ties the shared sequence to the class tested
    // above.
    EXPECT_NEAR(first, 0.1932954f, 1e-7f);
}

TEST(RandomTest, ValuesStayInTheUnitInterval)
{
    XorShift64Star generator;
    for (int i = 0; i < 100000; ++i) {
        const float value = generator.next();
        ASSERT_GE(value, 0.f);
        // The value 1 itself is allowed, so code that scales a value to an index has to allow for
        // the upper end.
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

// The heights fit the mean of the largest and smallest channel. Orange has 255 and 0, which gives
// one half and a height of 5, the same as pure red; grey gives 128 / 255, or 5.0196. Alpha plays
// no part: transparent white is as high as white.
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

// The limit is on the number of pixels and not on the sides: 512 x 512 and 262144 x 1 both make
// 262144 and fit, while 513 x 512 makes 262656 and does not. The last case multiplies to 2 to the
// power of 32, which would leave 0 in 32 bits and pass.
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

// The outer blocks of the tile field, without their ripple (rate 0): where
// they stand at scene time t.
float still(unsigned x, unsigned y, float t)
{
    return Scene1::outerHeight(x, y, t, 0.f);
}

TEST(Scene1Test, OuterBlocksRiseFifteenUnitsFromFifteenToTwentySecondsThenHold)
{
    // Two opposite corners and a tile at the inner edge, since the height depends on the position
    // but the rise of 15 must not.
    for (const auto& [x, y] : {std::pair{0u, 0u}, std::pair{19u, 30u}, std::pair{59u, 59u}}) {
        EXPECT_NEAR(still(x, y, 20.f) - still(x, y, 15.f), 15.f, 1e-4f) << x << ", " << y;
        EXPECT_EQ(still(x, y, 14.f), still(x, y, 15.f)) << "nothing moves before the rise";
        EXPECT_EQ(still(x, y, 25.f), still(x, y, 20.f)) << "nothing moves after it";
        float before = still(x, y, 15.f);
        // Quarter seconds are exact in a float, so the loop does reach 20 and checks the last step
        // of the rise.
        for (float t = 15.25f; t <= 20.f; t += 0.25f) {
            EXPECT_GT(still(x, y, t), before) << "the rise never stops or falls back, t = " << t;
            before = still(x, y, t);
        }
    }
}

TEST(Scene1Test, RisenBlocksFormABowlThatClimbsTowardTheRim)
{
    // From an inner edge tile to the rim, along a row and to the corner.
    EXPECT_LT(still(19, 30, 20.f), still(10, 30, 20.f));
    // Heights are compared once the rise is over, so the differences come from the bowl alone.
    EXPECT_LT(still(10, 30, 20.f), still(0, 30, 20.f));
    EXPECT_LT(still(0, 30, 20.f), still(0, 0, 20.f));
    // The field is symmetric about its middle.
    EXPECT_FLOAT_EQ(still(0, 0, 20.f), still(59, 59, 20.f));
    // Swapping x and y must not change the height either.
    EXPECT_FLOAT_EQ(still(5, 40, 20.f), still(40, 5, 20.f));
}

// Subtracting the same tile at rate 0 leaves the ripple alone. The flag guards against a ripple
// that is missing altogether, which would meet the upper bound without trouble.
TEST(Scene1Test, RippleSwaysEachOuterTileByAtMostOneUnitOnItsOwnRate)
{
    bool swayed = false;
    for (float t = 15.f; t < 30.f; t += 0.37f) {
        const float sway = Scene1::outerHeight(7, 3, t, 0.5f) - still(7, 3, t);
        EXPECT_LE(std::abs(sway), 1.f + 1e-5f) << "t = " << t;
        swayed = swayed || std::abs(sway) > 0.5f;
    }
    EXPECT_TRUE(swayed);
}

namespace {

// A music time, the zoom step reached so far, and the step that must follow from the two.
struct ZoomRow {
    const char* name;
    float music;
    int current;
    int step;
};

// Rows print as their names in test listings.
void PrintTo(const ZoomRow& row, std::ostream* out)
{
    *out << row.name;
}

using ShowTimes::zoomStart;
using ShowTimes::zoomStepAt;
// Two milliseconds to either side of a threshold, so that float rounding cannot decide which side
// a row falls on.
constexpr float margin = 0.002f;

// A step begins just after its time: at zoomStart exactly the step is still 0. It does not fall
// back, as step 3 stays 3 even 9.5 seconds before the start, and a late call goes from 0 straight
// to the last step without visiting those between. zoomStepAt here is the one from ShowTimes,
// which gives the time of a step.
const ZoomRow zoomRows[] = {
    {"BeforeZoomStart", zoomStart - 0.5f, 0, 0},
    {"AtZoomStartExactly", zoomStart, 0, 0},
    {"BeforeKeepsCurrent", zoomStart - 9.5f, 3, 3},
    {"JustAfterStart", zoomStart + margin, 0, 1},
    {"JustBeforeSecond", zoomStepAt(1) - margin, 1, 1},
    {"Second", zoomStepAt(1) + margin, 1, 2},
    {"Third", zoomStepAt(2) + margin, 2, 3},
    {"Fourth", zoomStepAt(3) + margin, 3, ShowTimes::zoomSteps},
    {"JumpStraightToTheLast", zoomStepAt(3) + 0.06f, 0, ShowTimes::zoomSteps},
    {"StaysAtTheLast", ShowTimes::end, ShowTimes::zoomSteps, ShowTimes::zoomSteps},
};

class ZoomStepTest : public ::testing::TestWithParam<ZoomRow> {};

} // namespace

TEST_P(ZoomStepTest, StepFollowsTheMusic)
{
    const ZoomRow& row = GetParam();
    // Scene2's function of the same name goes the other way and gives the step for a time.
    EXPECT_EQ(Scene2::zoomStepAt(row.music, ShowTimes::zoomStart, row.current), row.step);
}

INSTANTIATE_TEST_SUITE_P(MusicTimes, ZoomStepTest, ::testing::ValuesIn(zoomRows), rowName<ZoomRow>);

TEST(Scene2Test, EyeHoldsForTenSecondsThenDriftsAwayFasterAndFasterUntilThirty)
{
    EXPECT_EQ(Scene2::driftDistance(0.f), 0.f);
    EXPECT_EQ(Scene2::driftDistance(10.f), 0.f);
    float before = 0.f;
    // Distance covered in the second before. Each new second has to cover more, which is a
    // stricter demand than a growing distance.
    float step = 0.f;
    for (float t = 11.f; t <= 30.f; t += 1.f) {
        const float now = Scene2::driftDistance(t);
        EXPECT_GT(now - before, step) << "the drift speeds up, t = " << t;
        step = now - before;
        before = now;
    }
    EXPECT_GT(Scene2::driftDistance(30.f), 1000.f) << "by then the relief is far behind";
    // After 30 seconds the distance is held, so a late time gives exactly the same value.
    EXPECT_EQ(Scene2::driftDistance(45.f), Scene2::driftDistance(30.f));
}

// Tiles of the closing text, each with its pixel's lightness.
struct TextTile {
    unsigned x, y;
    float lightness;
};

// Samples every seventh column and all rows of the text. The height at the start is subtracted
// from later ones, so the rates below hold the wave alone, without the part that comes from
// lightness.
TEST(Scene3Test, WavesGrowFromTheStandingTextAtMostTenUnitsASecond)
{
    const float start = ShowTimes::textWavesStart;
    float largestRate = 0.f;
    int rising = 0;
    int falling = 0;
    for (unsigned x = 0; x < Scene3::textWidth; x += 7) {
        for (unsigned y = 0; y < Scene3::textHeight; ++y) {
            // Lightness cycles through 0, 0.5 and 1 over the tiles: tile (7, 1) has the sum 8,
            // remainder 2 and so lightness 1.
            const TextTile tile{x, y, static_cast<float>((x + y) % 3) * 0.5f};
            const float standing = Scene3::waveHeight(tile.x, tile.y, start, tile.lightness);
            // No jump when the waves set in: at ten units a second a tile moves 0.001 in this
            // time, well inside the tolerance.
            EXPECT_NEAR(Scene3::waveHeight(tile.x, tile.y, start + 1e-4f, tile.lightness), standing, 1e-2f);
            const float oneSecond = Scene3::waveHeight(tile.x, tile.y, start + 1.f, tile.lightness) - standing;
            const float threeSeconds = Scene3::waveHeight(tile.x, tile.y, start + 3.f, tile.lightness) - standing;
            // Growth is linear in time, so three seconds bring three times the change of one.
            EXPECT_NEAR(threeSeconds, 3.f * oneSecond, 1e-3f) << "a wave grows steadily";
            EXPECT_LE(std::abs(oneSecond), 10.f + 1e-4f);
            largestRate = std::max(largestRate, std::abs(oneSecond));
            // Tiles that move less than one unit a second count as neither rising nor falling.
            rising += oneSecond > 1.f ? 1 : 0;
            falling += oneSecond < -1.f ? 1 : 0;
        }
    }
    EXPECT_GT(largestRate, 9.9f) << "some tile swings the whole ten units a second";
    EXPECT_GT(rising, 100) << "neighbouring tiles swing apart";
    EXPECT_GT(falling, 100) << "neighbouring tiles swing apart";
}

// At the start the waves add nothing yet, so the height depends on lightness alone: exactly 0 for
// black, then rising through one half to 1.
TEST(Scene3Test, LighterPixelsStandHigherBeforeTheWaves)
{
    const float start = ShowTimes::textWavesStart;
    EXPECT_EQ(Scene3::waveHeight(4, 2, start, 0.f), 0.f);
    EXPECT_GT(Scene3::waveHeight(4, 2, start, 0.5f), Scene3::waveHeight(4, 2, start, 0.f));
    EXPECT_GT(Scene3::waveHeight(4, 2, start, 1.f), Scene3::waveHeight(4, 2, start, 0.5f));
}
