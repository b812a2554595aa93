#include "ddd/RenderTarget3D.hpp"
#include "support/GlTest.hpp"

using DrawGLTest = GlTest;

TEST_F(DrawGLTest, TriangleThroughDefaultColourShader)
{
    DDD::VertexBuffer3D<DDD::Vertex3D> triangle;
    const DDD::Color3D red(1, 0, 0, 1);
    triangle.vertices = {{{-1, -1, 0}, red, {}}, {{1, -1, 0}, red, {}}, {{-1, 1, 0}, red, {}}};
    triangle.update();
    DDD::Projection3D flat = target->getProjection();
    flat.setMatrix(DDD::Transform3D::Identity);
    target->setProjection(flat);
    target->clear(DDD::Color3D(0, 0, 1, 1));
    target->draw(&triangle, nullptr, 3, sf::Triangles, DDD::RenderStates3D::Default);
    const sf::Image image = target->capture();
    EXPECT_EQ(image.getPixel(5, 58), sf::Color::Red);
    EXPECT_EQ(image.getPixel(58, 5), sf::Color::Blue);
}
