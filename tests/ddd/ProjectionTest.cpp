/*
 * Checks the viewport Projection3D gives a window: the largest picture of the wanted ratio that
 * fits, centred between bars. One table runs twice, through setPerspective and through letterbox
 * directly, so the two must agree. The later tests sweep many window sizes and then resize one
 * projection repeatedly, where the ratio and viewport it keeps between calls matter.
 */
#include "ddd/Projection3D.hpp"
#include "support/RowName.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using DDD::Viewport;

namespace {

constexpr float sixteenByNine = 1.7777778f;

struct ViewportCase {
    const char* name;
    sf::Vector2u window;
    // Zero asks for no fixed shape: the picture fills the window.
    float ratio;
    Viewport expected;
};

std::ostream& operator<<(std::ostream& out, const ViewportCase& c)
{
    return out << c.name;
}

class ViewportTest : public ::testing::TestWithParam<ViewportCase> {};

TEST_P(ViewportTest, LetterboxesToTheTargetRatio)
{
    const ViewportCase& c = GetParam();
    DDD::Projection3D projection;
    // The case's ratio, the fourth argument, shapes the viewport; the third is the same for every
    // case, even where the fourth is 0.
    projection.setPerspective(c.window, 90, sixteenByNine, c.ratio, 0.01f, 100000);
    const Viewport v = projection.getViewport();
    EXPECT_EQ(v, c.expected) << v.x << " " << v.y << " " << v.width << " " << v.height;
}

// Sizes are cut to whole pixels, not rounded. For 1920 x 1200 the height is 1920 / 1.7778 = 1080,
// leaving (1200 - 1080) / 2 = 60 above. For 1366 x 768 the width is 1365.33, cut to 1365, and the
// half column left over on each side gives x = 0. A window one pixel wide gets a height of 0.56,
// cut to 0.
INSTANTIATE_TEST_SUITE_P(
    Windows, ViewportTest,
    ::testing::Values(ViewportCase{"FullHd", {1920, 1080}, sixteenByNine, {0, 0, 1920, 1080}},
                      ViewportCase{"Wuxga", {1920, 1200}, sixteenByNine, {0, 60, 1920, 1080}},
                      ViewportCase{"UltraWide", {2560, 1080}, sixteenByNine, {320, 0, 1920, 1080}},
                      ViewportCase{"Svga", {800, 600}, sixteenByNine, {0, 75, 800, 450}},
                      ViewportCase{"LaptopLosesAColumn", {1366, 768}, sixteenByNine, {0, 0, 1365, 768}},
                      ViewportCase{"RatioZeroFillsTheWindow", {1366, 768}, 0.f, {0, 0, 1366, 768}},
                      ViewportCase{"ZeroHeightGivesNoWidth", {1920, 0}, sixteenByNine, {960, 0, 0, 0}},
                      ViewportCase{"OnePixel", {1, 1}, sixteenByNine, {0, 0, 1, 0}},
                      ViewportCase{"OneColumn", {1, 720}, sixteenByNine, {0, 360, 1, 0}},
                      ViewportCase{"OneRow", {1280, 1}, sixteenByNine, {639, 0, 1, 1}}),
    rowName<ViewportCase>);

TEST_P(ViewportTest, TheSameAsLetterboxingTheWindowDirectly)
{
    const ViewportCase& c = GetParam();
    EXPECT_EQ(DDD::letterbox(c.window, c.ratio), c.expected);
}

// Any window a user can resize to, down to a single pixel: the picture stays
// inside it, centred to within a pixel and a half (the placement rounds in
// steps), and keeps its shape to within a pixel, with no negative size.
TEST(ProjectionTest, EveryWindowSizeGivesACentredPictureInsideIt)
{
    // Each side is paired with each, 17 x 17 = 289 windows, both tall and wide.
    const unsigned sides[] = {1, 2, 3, 9, 16, 17, 90, 160, 179, 320, 720, 1079, 1080, 1280, 1366, 1920, 4096};
    for (const unsigned width : sides) {
        for (const unsigned height : sides) {
            SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
            const Viewport v = DDD::letterbox({width, height}, sixteenByNine);
            ASSERT_GE(v.x, 0);
            ASSERT_GE(v.y, 0);
            ASSERT_GE(v.width, 0);
            ASSERT_GE(v.height, 0);
            EXPECT_LE(v.x + v.width, static_cast<int>(width));
            EXPECT_LE(v.y + v.height, static_cast<int>(height));
            // This is twice the distance between the two centres, which keeps it in whole numbers;
            // 3 therefore stands for a pixel and a half.
            EXPECT_LE(std::abs(2 * v.x + v.width - static_cast<int>(width)), 3) << "centred across";
            EXPECT_LE(std::abs(2 * v.y + v.height - static_cast<int>(height)), 3) << "centred up and down";
            EXPECT_TRUE(v.width == static_cast<int>(width) || v.height == static_cast<int>(height))
                << "as large as it fits";
            // Up to one pixel cut from the height shifts the matching width by up to 1.78, and the
            // width may lose one of its own.
            EXPECT_NEAR(v.width, v.height * sixteenByNine, 1.0 + sixteenByNine) << "keeps its shape";
        }
    }
}

// A window shrunk to one pixel and grown back shows the picture as before.
TEST(ProjectionTest, ResizingToOnePixelAndBackRestoresTheViewport)
{
    DDD::Projection3D projection;
    projection.setPerspective({1280, 720}, 90, sixteenByNine, sixteenByNine, 0.01f, 100000);
    const Viewport before = projection.getViewport();
    // At 1 x 1 the viewport's height is 0, so the shape cannot be recovered from it; growing back
    // works only if the ratio is kept separately.
    for (const sf::Vector2u size : {sf::Vector2u(1, 1), sf::Vector2u(1280, 720), sf::Vector2u(1, 1)})
        projection.setWindowSize(size);
    // The loop ended at 1 x 1, so that is the viewport an empty size must leave in place.
    projection.setWindowSize({0, 0});
    EXPECT_EQ(projection.getViewport(), DDD::letterbox({1, 1}, sixteenByNine)) << "minimised keeps the last";
    projection.setWindowSize({1280, 720});
    EXPECT_EQ(projection.getViewport(), before);
    EXPECT_EQ(before, (Viewport{0, 0, 1280, 720}));
}

TEST(ProjectionTest, EmptyWindowSizeKeepsThePreviousViewport)
{
    DDD::Projection3D projection;
    projection.setRatio(sixteenByNine);
    projection.setWindowSize({2560, 1080});
    projection.setWindowSize({0, 0});
    EXPECT_EQ(projection.getViewport(), (Viewport{320, 0, 1920, 1080}));
}

TEST(ProjectionTest, SetMatrixLeavesTheViewport)
{
    DDD::Projection3D projection;
    projection.setPerspective({800, 600}, 90, sixteenByNine, sixteenByNine, 0.01f, 100000);
    projection.setMatrix(DDD::Transform3D::orthographic(0, 1920, 0, 1080, 1, -1));
    EXPECT_EQ(projection.getViewport(), (Viewport{0, 75, 800, 450}));
    // Mapping 0 to 1920 onto -1 to 1 scales x by 2 / 1920, which proves the matrix was replaced
    // while the viewport stayed that of the 800 x 600 window.
    EXPECT_FLOAT_EQ(projection.getMatrix()[0], 2.f / 1920.f);
}

} // namespace
