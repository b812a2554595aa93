#include "ddd/Shader3D.hpp"
#include "support/ErrCapture.hpp"
#include "support/GlTest.hpp"
#include "TexturedQuad.hpp"

// A driver whose GLSL front end keeps to the letter of version 3.30 core,
// where texture2D() no longer exists, played by the shader builder's stage
// filter in front of Mesa (which accepts it). Its own executable: the
// default textured shader is built once per process, here under the filter.
using StrictDriverGLTest = GlTest;

namespace {

bool strictFrontEnd(std::string& source, GLenum)
{
    return source.find("#version 330 core") == std::string::npos || source.find("texture2D(") == std::string::npos;
}

TEST_F(StrictDriverGLTest, TexturedStageIsBuiltAgainWithTextureAndStillDraws)
{
    DDD::Shader3D::setStageFilter(strictFrontEnd);
    ErrCapture err;
    preparePixelTarget(*target, DDD::Color3D(0, 0, 1, 1));
    DDD::RenderStates3D states;
    states.texture = &redGreenTexture();
    drawVertices(*target, quad(0, 0, 64, 64, DDD::Color3D(1, 1, 1, 1)), states);
    DDD::Shader3D::setStageFilter(nullptr);

    const sf::Image image = target->capture();
    EXPECT_EQ(image.getPixel({8, 8}), sf::Color::Red);
    EXPECT_EQ(image.getPixel({56, 8}), sf::Color::Green);
    EXPECT_EQ(err.count("\n"), 1) << err.text();
    EXPECT_EQ(err.count("building it again with texture() in place of texture2D()"), 1) << err.text();
}

} // namespace
