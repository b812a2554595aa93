#include "ddd/OffscreenTarget3D.hpp"
#include "facts/Pi.hpp"
#include "support/ErrCapture.hpp"
#include "support/GlTest.hpp"

#include <SFML/Graphics/Image.hpp>

#include <cmath>
#include <memory>

using TargetGLTest = GlTest;

namespace {

// A red square facing the eye of a fresh target, `distance` ahead, with
// sides of 2 `half`.
void drawFacingSquare(DDD::RenderTarget3D& target, float half, float distance)
{
    const DDD::Color3D red(1, 0, 0, 1);
    const DDD::Vertex3D a({-half, -half, -distance}, red, {0, 0}), b({half, -half, -distance}, red, {0, 0});
    const DDD::Vertex3D c({half, half, -distance}, red, {0, 0}), d({-half, half, -distance}, red, {0, 0});
    DDD::VertexBuffer3D<DDD::Vertex3D> buffer;
    buffer.vertices = {a, b, c, a, c, d};
    buffer.update();
    target.draw(&buffer, nullptr, 6, sf::PrimitiveType::Triangles, DDD::RenderStates3D::Default);
}

// Red pixels in row `y`, and in column `x`.
unsigned redInRow(const sf::Image& image, unsigned y)
{
    unsigned count = 0;
    for (unsigned x = 0; x < image.getSize().x; ++x)
        count += image.getPixel({x, y}) == sf::Color::Red ? 1u : 0u;
    return count;
}

unsigned redInColumn(const sf::Image& image, unsigned x)
{
    unsigned count = 0;
    for (unsigned y = 0; y < image.getSize().y; ++y)
        count += image.getPixel({x, y}) == sf::Color::Red ? 1u : 0u;
    return count;
}

// Half the height a 75-degree vertical field of view spans at `distance`.
float halfViewAt(float distance)
{
    return distance * static_cast<float>(std::tan(75.0 / 2.0 * Pi::value / 180.0));
}

// A fresh target shows the world over its whole size through a 75-degree
// vertical field of view, undistorted: a square as tall as the view is at
// its distance fills the picture from top to bottom, and is as wide in
// pixels as it is tall, in the middle.
TEST_F(TargetGLTest, FreshTargetShowsTheWorldUndistortedThroughA75DegreeView)
{
    const sf::Vector2u size{160, 90};
    ASSERT_TRUE(makeTarget(size));
    const float distance = 10.f;
    const float halfView = halfViewAt(distance);
    target->clear(DDD::Color3D(0, 0, 0, 1));
    drawFacingSquare(*target, halfView * 0.999f, distance);
    const sf::Image image = target->capture();

    EXPECT_EQ(redInColumn(image, size.x / 2), size.y) << "the square fills the height";
    EXPECT_NEAR(redInRow(image, size.y / 2), size.y, 1.0) << "as wide as it is tall";
    EXPECT_EQ(image.getPixel({size.x / 2 - size.y / 2 + 1, size.y / 2}), sf::Color::Red) << "centred";
    EXPECT_EQ(image.getPixel({size.x / 2 + size.y / 2 - 2, size.y / 2}), sf::Color::Red) << "centred";
    EXPECT_EQ(image.getPixel({0, 0}), sf::Color::Black);
    EXPECT_EQ(image.getPixel({size.x - 1, size.y - 1}), sf::Color::Black);
}

// Slightly smaller than the view, the same square leaves a row free above
// and below: the field of view is no wider than 75 degrees either.
TEST_F(TargetGLTest, ASquareSmallerThanTheViewLeavesEdgesFree)
{
    const sf::Vector2u size{160, 90};
    ASSERT_TRUE(makeTarget(size));
    const float distance = 10.f;
    const float halfView = halfViewAt(distance);
    target->clear(DDD::Color3D(0, 0, 0, 1));
    drawFacingSquare(*target, halfView * 0.96f, distance);
    const sf::Image image = target->capture();

    EXPECT_EQ(image.getPixel({size.x / 2, 0}), sf::Color::Black);
    EXPECT_EQ(image.getPixel({size.x / 2, size.y - 1}), sf::Color::Black);
    EXPECT_GE(redInColumn(image, size.x / 2), size.y - 4);
}

// A target may go while another is being drawn into (a picture kept for a
// size the window no longer has): that one stays bound.
TEST_F(TargetGLTest, ATargetThatGoesLeavesTheOneBoundBound)
{
    std::unique_ptr<DDD::OffscreenTarget3D> other = DDD::OffscreenTarget3D::create({8, 8});
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(target->setActive(true));
    GLint bound = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    other.reset();
    GLint drawing = 0;
    GLint reading = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawing);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &reading);
    EXPECT_NE(bound, 0);
    EXPECT_EQ(drawing, bound);
    EXPECT_EQ(reading, bound);
}

TEST_F(TargetGLTest, ASizeTheGlRefusesGivesNoTargetAndSaysWhy)
{
    ErrCapture errors;
    EXPECT_EQ(DDD::OffscreenTarget3D::create({1u << 20, 1u << 20}), nullptr);
    while (glGetError() != GL_NO_ERROR) {
    }
    EXPECT_NE(errors.text().find("Cannot render offscreen at 1048576 x 1048576"), std::string::npos) << errors.text();
}

} // namespace
