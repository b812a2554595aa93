#pragma once

// Drawing helpers of the draw tests: quads in the pixel units of a 64 x 64
// target and a two-texel texture to tell texture coordinates apart.

#include "ddd/RenderTarget3D.hpp"
#include "ddd/Texture3D.hpp"
#include "ddd/VertexBuffer3D.hpp"

#include <SFML/Graphics/Image.hpp>

#include <cstdint>
#include <vector>

// Makes `target` draw in its pixels (x right, y down, 64 x 64), without a
// depth test, and clears it to `background`.
inline void preparePixelTarget(DDD::RenderTarget3D& target, const DDD::Color3D& background)
{
    DDD::Projection3D pixels = target.getProjection();
    pixels.setMatrix(DDD::Transform3D::orthographic(0, 64, 0, 64, 1, -1));
    target.setProjection(pixels);
    target.setView(DDD::View3D());
    target.setDepthTest(false);
    target.clear(background);
    target.clearDepth();
}

// A quad in pixel units of the 64 x 64 target (y down) as two triangles.
inline std::vector<DDD::Vertex3D> quad(float left, float top, float right, float bottom, DDD::Color3D color,
                                       float z = 0.f, float texRight = 1.f)
{
    const DDD::Vertex3D a({left, top, z}, color, {0, 0}), b({right, top, z}, color, {texRight, 0});
    const DDD::Vertex3D c({right, bottom, z}, color, {texRight, 1}), d({left, bottom, z}, color, {0, 1});
    return {a, b, c, d, a, c};
}

// Draws `vertices` as triangles; a custom shader reads them at `locations`.
inline void drawVertices(DDD::RenderTarget3D& target, std::vector<DDD::Vertex3D> vertices,
                         const DDD::RenderStates3D& states, std::vector<std::uint8_t> locations = {})
{
    DDD::VertexBuffer3D<DDD::Vertex3D> buffer;
    buffer.vertices = std::move(vertices);
    buffer.attributeLocations = std::move(locations);
    buffer.update();
    target.draw(&buffer, nullptr, static_cast<int>(buffer.vertices.size()), sf::PrimitiveType::Triangles, states);
}

// A 2 x 1 texture, red then green, written where Texture3D can load it.
inline const DDD::Texture3D& redGreenTexture()
{
    static DDD::Texture3D texture;
    if (texture.getNativeHandle() == 0) {
        sf::Image image({2, 1}, sf::Color::Red);
        image.setPixel({1, 0}, sf::Color::Green);
        EXPECT_TRUE(image.saveToFile("red-green.png"));
        texture.loadFromFile("red-green.png", GL_RGBA);
        texture.setRepeated(true);
    }
    return texture;
}
