#include "ddd/DefaultShaders.hpp"
#include "ddd/GlslDialect.hpp"
#include "ddd/Shader3D.hpp"
#include "scenes/TileShader.hpp"
#include "support/ErrCapture.hpp"
#include "support/GlTest.hpp"
#include "TexturedQuad.hpp"

// The show's shaders as the web page loads them: rewritten into GLSL ES
// 3.00 by the stage filter, then compiled by Mesa's ES front end, which
// keeps to that language as WebGL's does. Its own executable: the default
// shaders are built once per process, here in that dialect.
using GlslEsGLTest = GlTest;

namespace {

TEST_F(GlslEsGLTest, TheShowsShadersBuildAsGlslEsAndDraw)
{
    DDD::Shader3D::setStageFilter(DDD::GlslDialect::toEs300);
    ErrCapture err;
    preparePixelTarget(*target, DDD::Color3D(0, 0, 1, 1));
    drawVertices(*target, quad(0, 0, 32, 64, DDD::Color3D(1, 1, 0, 1)), DDD::RenderStates3D());
    DDD::RenderStates3D textured;
    textured.texture = &redGreenTexture();
    drawVertices(*target, quad(32, 0, 64, 32, DDD::Color3D(1, 1, 1, 1)), textured);
    DDD::Shader3D tiles;
    TileShader::load(tiles);
    DDD::RenderStates3D tiled;
    tiled.shader = &tiles;
    drawVertices(*target, quad(32, 32, 64, 64, DDD::Color3D(1, 0, 1, 1)), tiled, {0, 1});
    DDD::Shader3D::setStageFilter(nullptr);

    // Nothing fails to compile or link. A draw sets the texture matrix on
    // every shader, and the two without it say so once each, as they do
    // in the desktop's dialect.
    EXPECT_EQ(err.count("\n"), 2) << err.text();
    EXPECT_EQ(err.count("Uniform sf_texture not found!\n"), 2) << err.text();
    const sf::Image image = target->capture();
    EXPECT_EQ(image.getPixel({8, 8}), sf::Color::Yellow);
    EXPECT_EQ(image.getPixel({40, 8}), sf::Color::Red);
    EXPECT_EQ(image.getPixel({56, 8}), sf::Color::Green);
    EXPECT_EQ(image.getPixel({48, 48}), sf::Color::Magenta);
}

} // namespace
