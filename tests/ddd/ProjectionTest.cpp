#include "ddd/Projection3D.hpp"
#include "support/RowName.hpp"

#include <gtest/gtest.h>

using DDD::Viewport;

namespace {

constexpr float sixteenByNine = 1.7777778f;

struct ViewportCase {
    const char* name;
    sf::Vector2u window;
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
    projection.setPerspective(c.window, 90, sixteenByNine, c.ratio, 0.01f, 100000);
    const Viewport v = projection.getViewport();
    EXPECT_EQ(v, c.expected) << v.x << " " << v.y << " " << v.width << " " << v.height;
}

INSTANTIATE_TEST_SUITE_P(
    Windows, ViewportTest,
    ::testing::Values(ViewportCase{"FullHd", {1920, 1080}, sixteenByNine, {0, 0, 1920, 1080}},
                      ViewportCase{"Wuxga", {1920, 1200}, sixteenByNine, {0, 60, 1920, 1080}},
                      ViewportCase{"UltraWide", {2560, 1080}, sixteenByNine, {320, 0, 1920, 1080}},
                      ViewportCase{"Svga", {800, 600}, sixteenByNine, {0, 75, 800, 450}},
                      ViewportCase{"LaptopLosesAColumn", {1366, 768}, sixteenByNine, {0, 0, 1365, 768}},
                      ViewportCase{"RatioZeroFillsTheWindow", {1366, 768}, 0.f, {0, 0, 1366, 768}},
                      ViewportCase{"ZeroHeightGivesNoWidth", {1920, 0}, sixteenByNine, {960, 0, 0, 0}}),
    rowName<ViewportCase>);

TEST(ProjectionTest, EmptyWindowSizeKeepsThePreviousViewport)
{
    DDD::Projection3D projection;
    projection.setRatio(sixteenByNine);
    projection.setWindowSize({2560, 1080});
    projection.setWindowSize({0, 0});
    EXPECT_EQ(projection.getViewport(), (Viewport{320, 0, 1920, 1080}));
}

TEST(ProjectionTest, SetMatrixLeavesParametersAndViewport)
{
    DDD::Projection3D projection;
    projection.setPerspective({800, 600}, 90, sixteenByNine, sixteenByNine, 0.01f, 100000);
    projection.setMatrix(DDD::Transform3D::orthographic(0, 1920, 0, 1080, 1, -1));
    EXPECT_EQ(projection.getViewport(), (Viewport{0, 75, 800, 450}));
    EXPECT_EQ(projection.getFieldOfView(), 90.f);
    EXPECT_FLOAT_EQ(projection.getMatrix()[0], 2.f / 1920.f);
}

} // namespace
