/*
 * Checks the matrix arithmetic, the movable object and camera built on it, and the colour
 * conversion, all without a GL context. One table sends a point through a matrix and compares it
 * with a result worked out by hand; another runs each setter after the matrix has been read, to
 * catch a stale cached one. Matrices are indexed row by row, so a translation sits at 3, 7 and 11.
 * The order in which combined steps reach a point is part of what the rows pin down.
 */
#include "ddd/Color3D.hpp"
#include "ddd/Transformable3D.hpp"
#include "ddd/View3D.hpp"
#include "support/RowName.hpp"

#include <gtest/gtest.h>

#include <functional>

using DDD::Transform3D;

namespace {

struct PointCase {
    const char* name;
    // A function, so that the matrix is built when the test runs and not while the table is being
    // registered.
    std::function<Transform3D()> make;
    sf::Vector3f point;
    sf::Vector3f expected;
};

// GoogleTest prints a failing parameter through this operator; without it the row would not be
// shown by name.
std::ostream& operator<<(std::ostream& out, const PointCase& c)
{
    return out << c.name;
}

class TransformPointTest : public ::testing::TestWithParam<PointCase> {};

TEST_P(TransformPointTest, MapsPoint)
{
    const PointCase& c = GetParam();
    const sf::Vector3f result = c.make().transformPoint(c.point);
    // The tolerance absorbs the rounding in the sines and cosines of the 90 degree rows.
    EXPECT_NEAR(result.x, c.expected.x, 1e-5f);
    EXPECT_NEAR(result.y, c.expected.y, 1e-5f);
    EXPECT_NEAR(result.z, c.expected.z, 1e-5f);
}

Transform3D transformable(sf::Vector3f origin, sf::Vector3f position, sf::Vector3f rotation)
{
    DDD::Transformable3D object;
    object.setOrigin(origin);
    object.setPosition(position);
    object.setRotation(rotation);
    return object.getTransform();
}

Transform3D view(sf::Vector3f position, sf::Vector3f rotation, sf::Vector3f offset)
{
    DDD::View3D camera;
    camera.set(position, rotation, offset);
    return camera.getMatrix();
}

// The orthographic rows map x to 2x / 1920 - 1 and y to 1 - 2y / 1080, so y points down on the
// canvas and up in the result. With near 1 and far -1, z passes through unchanged, as 0.5 does.
INSTANTIATE_TEST_SUITE_P(Cases, TransformPointTest,
                         ::testing::Values(PointCase{"OrthoCanvasTopLeft",
                                                     [] { return Transform3D::orthographic(0, 1920, 0, 1080, 1, -1); },
                                                     {0, 0, 0},
                                                     {-1, 1, 0}},
                                           PointCase{"OrthoCanvasBottomRight",
                                                     [] { return Transform3D::orthographic(0, 1920, 0, 1080, 1, -1); },
                                                     {1920, 1080, 0.5f},
                                                     {1, -1, 0.5f}},
                                           PointCase{"RotateZ90TurnsXtoY",
                                                     [] {
                                                         return Transform3D().rotate({0, 0, 90});
                                                     },
                                                     {1, 0, 0},
                                                     {0, 1, 0}},
                                           PointCase{"RotationAppliesZThenYThenX",
                                                     [] {
                                                         // Turning about z takes (1, 0, 0) to (0, 1, 0), and
                                                         // turning about x takes that to (0, 0, 1). With x
                                                         // first the point would end at (0, 1, 0).
                                                         return Transform3D().rotate({90, 0, 90});
                                                     },
                                                     {1, 0, 0},
                                                     {0, 0, 1}},
                                           PointCase{"TransformableOriginPositionRotation",
                                                     [] {
                                                         // The origin is subtracted first, (2, 0, 0) to (1,
                                                         // 0, 0); the turn gives (0, 1, 0), and the position
                                                         // is added last, giving (5, 1, 0).
                                                         return transformable({1, 0, 0}, {5, 0, 0}, {0, 0, 90});
                                                     },
                                                     {2, 0, 0},
                                                     {5, 1, 0}},
                                           PointCase{"ViewOffsetOnly",
                                                     [] {
                                                         // The offset is added to the point as it stands: 3 -
                                                         // 5 = -2.
                                                         return view({}, {}, {0, 0, -5});
                                                     },
                                                     {1, 2, 3},
                                                     {1, 2, -2}},
                                           PointCase{"ViewPositionOnly",
                                                     [] {
                                                         // The position is subtracted, since moving the
                                                         // camera forward moves the world back. A position of
                                                         // 5 therefore gives the same result as an offset of
                                                         // -5.
                                                         return view({0, 0, 5}, {}, {});
                                                     },
                                                     {1, 2, 3},
                                                     {1, 2, -2}},
                                           PointCase{"ViewTurnsTheWorldBack",
                                                     [] {
                                                         // A camera turned by 90 degrees turns the world by
                                                         // -90, which takes (0, 1, 0) to (1, 0, 0).
                                                         return view({}, {0, 0, 90}, {});
                                                     },
                                                     {0, 1, 0},
                                                     {1, 0, 0}},
                                           PointCase{"ScaleThenTranslateOrder",
                                                     [] {
                                                         // The call made last acts on the point first: (1, 1,
                                                         // 1) is doubled to (2, 2, 2) and then shifted to (3,
                                                         // 2, 2). The other order would give (4, 2, 2).
                                                         return Transform3D().translate({1, 0, 0}).scale({2, 2, 2});
                                                     },
                                                     {1, 1, 1},
                                                     {3, 2, 2}}),
                         rowName<PointCase>);

TEST(TransformTest, PerspectiveUsesTheRoundedDegreeFactor)
{
    const Transform3D m = Transform3D::perspective(90, 1, 1, 3);
    // The exact value for 90 degrees is 1 / tan(45) = 1. The expected number is slightly below it
    // because the factor from degrees to radians is rounded, and the float comparison is tight
    // enough to fail for an exact 1.
    EXPECT_FLOAT_EQ(m[0], 0.9999993f);
    EXPECT_FLOAT_EQ(m[5], 0.9999993f);
    // With near 1 and far 3 these are -(3 + 1) / (3 - 1) = -2 and -2 * 3 * 1 / (3 - 1) = -3.
    EXPECT_FLOAT_EQ(m[10], -2.f);
    EXPECT_FLOAT_EQ(m[11], -3.f);
    EXPECT_FLOAT_EQ(m[14], -1.f);
    EXPECT_FLOAT_EQ(m[15], 0.f);
}

TEST(TransformTest, CombineWithItselfSquares)
{
    Transform3D m;
    m.translate({1, 2, 3});
    // The argument is the object being written, so combine must not read elements it has already
    // overwritten. A translation applied twice doubles, from 1, 2, 3 to 2, 4, 6.
    m.combine(m);
    EXPECT_FLOAT_EQ(m[3], 2.f);
    EXPECT_FLOAT_EQ(m[7], 4.f);
    EXPECT_FLOAT_EQ(m[11], 6.f);
}

TEST(TransformableTest, DefaultIsIdentityAndPositionIsTheLastColumn)
{
    DDD::Transformable3D object;
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(object.getTransform()[i], Transform3D::Identity[i]) << i;
    object.setPosition({1, 2, 3});
    EXPECT_EQ(object.getTransform()[3], 1.f);
    EXPECT_EQ(object.getTransform()[7], 2.f);
    EXPECT_EQ(object.getTransform()[11], 3.f);
}

TEST(TransformableTest, RotationKeepsItsSignModulo360)
{
    DDD::Transformable3D object;
    // Whole turns are dropped but the sign stays: 370 becomes 10, 720 becomes 0, and -30 is not
    // turned into 330.
    object.setRotation({370, -30, 720});
    EXPECT_EQ(object.getRotation(), sf::Vector3f(10, -30, 0));
    object.setRotation({-370, 0, 0});
    EXPECT_EQ(object.getRotation().x, -10.f);
}

struct SetterRow {
    const char* name;
    std::function<void(DDD::Transformable3D&)> set;
};

// GoogleTest finds this by the type of its first argument and uses it to print the row.
void PrintTo(const SetterRow& row, std::ostream* out)
{
    *out << row.name;
}

class TransformableSetterTest : public ::testing::TestWithParam<SetterRow> {};

// The matrix is built lazily and kept: a setter run after it was read must
// still reach it, so the object ends where a fresh one set the same way is.
TEST_P(TransformableSetterTest, ASetterAfterAReadStillMovesTheObject)
{
    // Both objects begin from the same non-zero state, so they can differ only by the read in
    // between.
    const auto start = [](DDD::Transformable3D& object) {
        object.setOrigin({1, 2, 3});
        object.setPosition({-4, 5, 6});
        object.setRotation({10, 20, 30});
    };
    DDD::Transformable3D read;
    start(read);
    // This read makes the object build and keep its matrix, the condition under which a setter
    // could leave it stale.
    const Transform3D before = read.getTransform();
    GetParam().set(read);

    DDD::Transformable3D fresh;
    start(fresh);
    GetParam().set(fresh);

    const sf::Vector3f point(7, -8, 9);
    // Guards the next check: if a row set the values the object already had, a stale matrix would
    // pass unnoticed.
    EXPECT_NE(before.transformPoint(point), fresh.getTransform().transformPoint(point)) << "the row changes nothing";
    // Exact equality is fair here, because both matrices come from the same values through the
    // same calculation.
    EXPECT_EQ(read.getTransform().transformPoint(point), fresh.getTransform().transformPoint(point));
}

// Each row must differ from the starting values given in the test above.
INSTANTIATE_TEST_SUITE_P(Setters, TransformableSetterTest,
                         ::testing::Values(SetterRow{"Origin",
                                                     [](DDD::Transformable3D& o) {
                                                         o.setOrigin({0, -1, 2});
                                                     }},
                                           SetterRow{"Position",
                                                     [](DDD::Transformable3D& o) {
                                                         o.setPosition({3, 3, 3});
                                                     }},
                                           SetterRow{"Rotation",
                                                     [](DDD::Transformable3D& o) {
                                                         o.setRotation({0, 90, 45});
                                                     }}),
                         rowName<SetterRow>);

TEST(ColorTest, BytesAreDividedBy255)
{
    const DDD::Color3D white(sf::Color::White);
    // 255 must give exactly 1, so full brightness is compared without a tolerance.
    EXPECT_EQ(white.r, 1.f);
    EXPECT_EQ(white.a, 1.f);
    const DDD::Color3D violet(sf::Color(152, 0, 255, 128));
    EXPECT_FLOAT_EQ(violet.r, 152.f / 255.f);
    EXPECT_FLOAT_EQ(violet.a, 128.f / 255.f);
    // A colour made without arguments is opaque black, not transparent.
    const DDD::Color3D black;
    EXPECT_EQ(black.r + black.g + black.b, 0.f);
    EXPECT_EQ(black.a, 1.f);
}

} // namespace
