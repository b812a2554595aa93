#include "app/Demo.hpp"
#include "ddd/OffscreenTarget3D.hpp"
#include "ddd/Projection3D.hpp"
#include "ddd/VertexArray3D.hpp"
#include "platform/HeadlessContext.hpp"
#include "scenes/Scene0.hpp"
#include "scenes/Scene1.hpp"
#include "scenes/Scene1_5.hpp"
#include "scenes/Scene2.hpp"
#include "scenes/Scene3.hpp"
#include "support/ErrCapture.hpp"
#include "support/ResDirectory.hpp"

#include <SFML/Graphics/Image.hpp>

#include <gtest/gtest.h>

#include <memory>

#include <glad/gl.h>

namespace {

GLint boundName(GLenum binding)
{
    GLint name = -1;
    glGetIntegerv(binding, &name);
    return name;
}

// The Demo builds its members in this order on a fresh context, where no
// vertex array is bound: the vertex array, the shared projection, then the
// scenes, which upload their geometry (the cube's index buffer among it) as
// they are built. This process makes its own context instead of using the
// GL fixture, which binds a vertex array of its own before any case runs.
TEST(DemoBuildGLTest, ScenesBuiltOnAFreshContextDrawTheCubeFromItsIndices)
{
    // Kept to the end of the process, as every test process keeps its one
    // context: ending it would unload Mesa's driver while it still holds
    // memory, which a leak checker then takes for leaks.
    static const HeadlessContext* const context = HeadlessContext::create().release();
    ASSERT_NE(context, nullptr);
    ASSERT_EQ(boundName(GL_VERTEX_ARRAY_BINDING), 0);
    ResDirectory res;
    sf::Image yellow;
    yellow.create(4, 4, sf::Color(255, 255, 0));
    ASSERT_TRUE(yellow.saveToFile("Res/texalt.png"));
    const std::unique_ptr<DDD::OffscreenTarget3D> made = DDD::OffscreenTarget3D::create({160, 90});
    ASSERT_NE(made, nullptr);
    DDD::OffscreenTarget3D& target = *made;

    ErrCapture err;
    DDD::VertexArray3D vertexArray;
    DDD::Projection3D camera;
    Scene0 scene0(target);
    Scene1 scene1;
    Scene1_5 scene1_5(target);
    Scene2 scene2;
    Scene3 scene3;
    EXPECT_EQ(boundName(GL_VERTEX_ARRAY_BINDING), static_cast<GLint>(vertexArray.getNativeHandle()));
    EXPECT_NE(boundName(GL_ELEMENT_ARRAY_BUFFER_BINDING), 0) << "the cube's index upload belongs to the vertex array";

    glEnable(GL_BLEND);
    Demo::setShowPerspective(camera, {160, 90});
    scene1.update();
    target.clear(DDD::Color3D(0.f, 0.f, 0.f, 1.f));
    target.clearDepth();
    target.setProjection(camera);
    target.draw(scene1, DDD::RenderStates3D::Default);
    const sf::Image frame = target.capture();

    // Seen at scene time 0 the cube floats in the middle of the picture,
    // above the field's horizon.
    const sf::Color cube = frame.getPixel(80, 30);
    EXPECT_GT(cube.r, 20) << "the cube shows its yellow texture";
    EXPECT_EQ(cube.r, cube.g);
    EXPECT_EQ(cube.b, 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
