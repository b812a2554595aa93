/*
 * Draws small scenes of quads into an offscreen pixel target through DDD::RenderTarget3D and
 * compares chosen pixels of the captured picture with the colours expected there. Each row of the
 * table holds a drawing function and its expected pixels; one parameterised test clears the target
 * to blue, runs the function, captures and compares. Blue therefore stands for "nothing was drawn
 * here". The rows cover view and transform, textures, a custom shader, blending, index buffers and
 * out-of-range or null arguments to draw().
 */
#include "ddd/RenderTarget3D.hpp"
#include "ddd/Shader3D.hpp"
#include "ddd/Texture3D.hpp"
#include "scenes/TileShader.hpp"
#include "support/ErrCapture.hpp"
#include "support/GlTest.hpp"
#include "support/RowName.hpp"
#include "TexturedQuad.hpp"

#include <SFML/Graphics/Image.hpp>

#include <functional>

using DDD::Color3D;
using DDD::RenderStates3D;
using DDD::Vertex3D;

namespace {

const Color3D red(1, 0, 0, 1);
const Color3D blue(0, 0, 1, 1);

struct DrawCase {
    const char* name;
    // Draws into the prepared target (cleared to blue, pixel projection).
    std::function<void(DDD::RenderTarget3D&)> draw;
    // Pixels (x, y from the top-left) and the colour a viewer sees there.
    std::vector<std::pair<sf::Vector2u, sf::Color>> expected;
};

// GoogleTest prints a parameter through this operator; without it a failing case would be shown as
// a dump of the struct's bytes.
std::ostream& operator<<(std::ostream& out, const DrawCase& c)
{
    return out << c.name;
}

class DrawGLTest : public GlTest, public ::testing::WithParamInterface<DrawCase> {};

// Loads the shader on first use rather than at static initialisation, since compiling needs the GL
// context that the fixture brings. A load that leaves the handle at zero is tried again on the
// next call.
DDD::Shader3D& tileShader()
{
    static DDD::Shader3D shader;
    if (shader.getNativeHandle() == 0)
        TileShader::load(shader);
    return shader;
}

TEST_P(DrawGLTest, ShowsWhatAViewerExpects)
{
    preparePixelTarget(*target, blue);

    // The captured text is compared with nothing here: a case passes or fails on its pixels alone.
    ErrCapture err;
    GetParam().draw(*target);
    const sf::Image image = target->capture();
    for (const auto& [pixel, colour] : GetParam().expected) {
        const sf::Color seen = image.getPixel({pixel.x, pixel.y});
        // EXPECT rather than ASSERT, so one wrong pixel does not hide the others. The comparison
        // includes alpha, which the blending cases rely on.
        EXPECT_EQ(seen, colour) << "at (" << pixel.x << ", " << pixel.y << ") saw " << int(seen.r) << " " << int(seen.g)
                                << " " << int(seen.b) << " " << int(seen.a);
    }
}

// What the clear colour `blue` reads back as, alpha 255 included.
const sf::Color blueSeen = sf::Color::Blue;

// The pixels lie well inside or outside the shapes, so edge rasterisation cannot sway them: a quad
// from 0 to 32 is looked up at 4 and 28, and the background at 40.
INSTANTIATE_TEST_SUITE_P(
    Cases, DrawGLTest,
    ::testing::Values(
        DrawCase{"ColourQuadWhereTheProjectionPutsIt",
                 [](DDD::RenderTarget3D& t) { drawVertices(t, quad(0, 0, 32, 32, red), RenderStates3D::Default); },
                 {{{4, 4}, sf::Color::Red}, {{28, 28}, sf::Color::Red}, {{40, 40}, blueSeen}, {{4, 40}, blueSeen}}},
        DrawCase{"ViewMovesTheQuad",
                 [](DDD::RenderTarget3D& t) {
                     // A positive x in the view's third argument shifts the picture right: the
                     // quad's left edge lands on column 32, so (4, 4) stays blue and (36, 4) is
                     // red.
                     DDD::View3D view;
                     view.set({}, {}, {32, 0, 0});
                     t.setView(view);
                     drawVertices(t, quad(0, 0, 32, 32, red), RenderStates3D::Default);
                 },
                 {{{4, 4}, blueSeen}, {{36, 4}, sf::Color::Red}}},
        DrawCase{"StatesTransformMovesTheQuad",
                 [](DDD::RenderTarget3D& t) {
                     // The pixel projection has y growing downwards, so a translation of +32 moves
                     // the quad down, to rows 32 to 63.
                     RenderStates3D states;
                     states.transform.translate({0, 32, 0});
                     drawVertices(t, quad(0, 0, 32, 32, red), states);
                 },
                 {{{4, 4}, blueSeen}, {{4, 36}, sf::Color::Red}}},
        DrawCase{"TextureNearestAndRepeatedPastOne",
                 [](DDD::RenderTarget3D& t) {
                     // Texture coordinates run to 2 over 64 pixels, so the red and green pair
                     // repeats every 32 and each texel is 16 wide: x = 4 red, 20 green, 36 red
                     // again, 60 green. Linear filtering would mix the two at x = 4.
                     RenderStates3D states;
                     states.texture = &redGreenTexture();
                     drawVertices(t, quad(0, 0, 64, 64, Color3D(1, 1, 1, 1), 0, 2), states);
                 },
                 {{{4, 8}, sf::Color::Red}, {{20, 8}, sf::Color::Green}, {{36, 8}, sf::Color::Red},
                  {{60, 8}, sf::Color::Green}}},
        DrawCase{"TextureTimesVertexColour",
                 [](DDD::RenderTarget3D& t) {
                     // The red texel times a vertex red of 0.5 gives 127.5, read back as 128.
                     RenderStates3D states;
                     states.texture = &redGreenTexture();
                     drawVertices(t, quad(0, 0, 64, 64, Color3D(0.5f, 1, 1, 1)), states);
                 },
                 {{{8, 8}, sf::Color(128, 0, 0)}}},
        DrawCase{"CustomShaderFedAtLocationsZeroAndOne",
                 [](DDD::RenderTarget3D& t) {
                     RenderStates3D states;
                     states.shader = &tileShader();
                     drawVertices(t, quad(0, 0, 32, 64, red), states, {0, 1});
                 },
                 {{{8, 8}, sf::Color::Red}, {{48, 8}, blueSeen}}},
        DrawCase{"CustomShaderWithoutLocationsDrawsNothing",
                 [](DDD::RenderTarget3D& t) {
                     // The same shader as above but no attribute locations; the quad would cover
                     // both pixels if it were drawn.
                     RenderStates3D states;
                     states.shader = &tileShader();
                     drawVertices(t, quad(0, 0, 64, 64, red), states);
                 },
                 {{{8, 8}, blueSeen}, {{48, 48}, blueSeen}}},
        DrawCase{"TileShaderDiscardsAlphaBelowHalf",
                 [](DDD::RenderTarget3D& t) {
                     // The faint quad is nearer; it must neither colour nor
                     // hide the red one drawn after it further back.
                     t.setDepthTest(true);
                     // An alpha of 0.49 sits just under the cut-off.
                     RenderStates3D states;
                     states.shader = &tileShader();
                     drawVertices(t, quad(0, 0, 64, 64, Color3D(0, 1, 0, 0.49f), 0.5f), states, {0, 1});
                     drawVertices(t, quad(0, 0, 64, 64, red, -0.5f), states, {0, 1});
                     t.setDepthTest(false);
                 },
                 {{{8, 8}, sf::Color::Red}}},
        DrawCase{"BlendAlphaMixesWithTheBackground",
                 [](DDD::RenderTarget3D& t) {
                     // Half-transparent red over opaque blue leaves half of each. Alpha is
                     // weighted by the source alpha too: 0.5 × 0.5 + 1 × 0.5 = 0.75, which is 191
                     // of 255, so the result is not opaque.
                     drawVertices(t, quad(0, 0, 64, 64, Color3D(1, 0, 0, 0.5f)), RenderStates3D::Default);
                 },
                 {{{8, 8}, sf::Color(128, 0, 127, 191)}}},
        DrawCase{"BlendNoneReplacesTheBackground",
                 [](DDD::RenderTarget3D& t) {
                     // Without blending the source is written as it is, its alpha of 0.5 included
                     // (128), and no blue remains.
                     RenderStates3D states;
                     states.blendMode = sf::BlendNone;
                     drawVertices(t, quad(0, 0, 64, 64, Color3D(1, 0, 0, 0.5f)), states);
                 },
                 {{{8, 8}, sf::Color(255, 0, 0, 128)}}},
        DrawCase{"IndexedQuadOfSixIndices",
                 [](DDD::RenderTarget3D& t) {
                     // Four corners in order round the square, shared by two triangles that meet
                     // on the diagonal from corner 0 to corner 2. Pixel (4, 60) lies in the second
                     // triangle alone, so it shows that indices 3 to 5 are used.
                     DDD::VertexBuffer3D<Vertex3D> corners;
                     corners.vertices = {{{0, 0, 0}, red, {}}, {{64, 0, 0}, red, {}}, {{64, 64, 0}, red, {}},
                                         {{0, 64, 0}, red, {}}};
                     corners.update();
                     DDD::IndexBuffer3D indices;
                     indices.resize(6);
                     const std::uint16_t order[] = {0, 1, 2, 0, 2, 3};
                     for (std::size_t i = 0; i < 6; ++i)
                         indices[i] = order[i];
                     indices.update();
                     t.draw(&corners, &indices, 6, sf::PrimitiveType::Triangles, RenderStates3D::Default);
                 },
                 {{{4, 4}, sf::Color::Red}, {{60, 60}, sf::Color::Red}, {{4, 60}, sf::Color::Red}}},
        DrawCase{"CountBeyondTheUploadStaysInsideTheBuffer",
                 [](DDD::RenderTarget3D& t) {
                     // The count asks for 6000 vertices from a buffer that holds a single quad;
                     // the quad must still appear, with nothing drawn outside it.
                     DDD::VertexBuffer3D<Vertex3D> buffer;
                     buffer.vertices = quad(0, 0, 32, 32, red);
                     buffer.update();
                     t.draw(&buffer, nullptr, 6000, sf::PrimitiveType::Triangles, RenderStates3D::Default);
                 },
                 {{{4, 4}, sf::Color::Red}, {{40, 40}, blueSeen}}},
        DrawCase{"NullVertexBufferDrawsNothing",
                 [](DDD::RenderTarget3D& t) { t.draw(nullptr, nullptr, 3, sf::PrimitiveType::Triangles, RenderStates3D::Default); },
                 {{{8, 8}, blueSeen}}}),
    rowName<DrawCase>);

} // namespace
