#include "ddd/OffscreenTarget3D.hpp"
#include "platform/HeadlessContext.hpp"
#include "scenes/ShowTimes.hpp"
#include "show/Show.hpp"
#include "support/ErrCapture.hpp"
#include "support/ResDirectory.hpp"
#include "SquBytes.hpp"

#include <SFML/Graphics/Image.hpp>

#include <gtest/gtest.h>

#include <glad/gl.h>

namespace {

// Kept to the end of the process, as every test process keeps its one
// context: ending it would unload Mesa's driver while it still holds memory,
// which a leak checker then takes for leaks.
const HeadlessContext& context()
{
    static const HeadlessContext* const made = new HeadlessContext;
    return *made;
}

// The show is built on a fresh context, where no vertex array is bound: its
// vertex array must be bound before the scenes upload their geometry, or
// the cube's index buffer is not recorded in it and the cube is not drawn.
// This process makes its own context instead of using the GL fixture,
// which binds a vertex array of its own before any case runs.
TEST(ShowBuildGLTest, BuiltOnAFreshContextItDrawsTheCubeFromItsIndices)
{
    ASSERT_TRUE(context().isValid()) << context().getError();
    GLint bound = -1;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &bound);
    ASSERT_EQ(bound, 0);
    ResDirectory res;
    for (const char* picture : {"scene0.squ", "scene1.squ", "scene2.squ"})
        res.write(picture, squbytes::header(0, 0));
    sf::Image yellow;
    yellow.create(4, 4, sf::Color(255, 255, 0));
    ASSERT_TRUE(yellow.saveToFile("Res/texalt.png"));
    DDD::OffscreenTarget3D target({160, 90});
    ASSERT_TRUE(target.setActive(true));

    const std::unique_ptr<Show> show = Show::create(target);
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(show->frame(ShowPhase::Playing, ShowTimes::scene1), ActiveScene::Scene1);
    const sf::Image frame = target.capture();

    // Seen at its scene's first frame the cube floats in the middle of the
    // picture, above the field's horizon.
    const sf::Color cube = frame.getPixel(80, 30);
    EXPECT_GT(cube.r, 20) << "the cube shows its yellow texture";
    EXPECT_EQ(cube.r, cube.g);
    EXPECT_EQ(cube.b, 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(ShowBuildGLTest, AMissingSquarePictureLeavesNoShow)
{
    ASSERT_TRUE(context().isValid()) << context().getError();
    ResDirectory res;
    res.write("scene0.squ", squbytes::header(0, 0));
    res.write("scene1.squ", squbytes::header(0, 0));
    DDD::OffscreenTarget3D target({160, 90});
    ASSERT_TRUE(target.setActive(true));
    ErrCapture err;
    EXPECT_EQ(Show::create(target), nullptr);
    EXPECT_NE(err.text().find("Res/scene2.squ"), std::string::npos) << err.text();
}

} // namespace
