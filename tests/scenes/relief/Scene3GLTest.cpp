#include "SceneGLFixture.hpp"

#include "scenes/Relief.hpp"
#include "scenes/Scene3.hpp"

namespace {

using Scene3GLTest = SceneGLFixture;

const sf::Color amber(255, 200, 0); // lightness 0.5

// World position of the middle of the top of the tile for text pixel (x, y).
sf::Vector3f tileTop(unsigned x, unsigned y, float height)
{
    return {x * 0.5f + 0.25f - 75.f - 25.f, y * 0.5f + 0.25f - 8.75f, height};
}

bool anyOpaque(const sf::Image& frame)
{
    for (unsigned y = 0; y < frame.getSize().y; ++y)
        for (unsigned x = 0; x < frame.getSize().x; ++x)
            if (frame.getPixel({x, y}) != sf::Color::Black)
                return true;
    return false;
}

} // namespace

TEST_F(Scene3GLTest, ReliefIsTheMirroredLineThreeTimesItsLightnessHigh)
{
    writeRes("Numbers.png", filled({360, 10}, amber));
    Scene3 scene;
    const TileMap3D& map = scene.getMap();
    ASSERT_EQ(map.getSize(), sf::Vector2u(300, 35));
    EXPECT_EQ(map.getOrigin(), sf::Vector3f(75.f, 8.75f, 0.f));
    EXPECT_EQ(map.getPosition(), sf::Vector3f(-25.f, 0.f, 0.f));
    // Column 299 holds the first character (M) after mirroring; 38 is empty.
    EXPECT_FLOAT_EQ(map.getHeight(299, 0), 1.5f);
    EXPECT_FLOAT_EQ(map.getColor(299, 0).a, 1.f);
    EXPECT_FLOAT_EQ(map.getHeight(38, 0), 0.f);
    EXPECT_FLOAT_EQ(map.getColor(38, 0).a, 0.f);
    EXPECT_FLOAT_EQ(map.getColor(299, 10).a, 0.f);
    EXPECT_EQ(map.getBuffer(2).vertices.size(), 63000u);
}

TEST_F(Scene3GLTest, WavesStartAfterSixSeconds)
{
    writeRes("Numbers.png", filled({360, 10}, amber));
    Scene3 scene;
    scene.update();
    advance(6.f);
    scene.update();
    EXPECT_FLOAT_EQ(scene.getMap().getHeight(299, 0), 1.5f) << "still at six seconds exactly";

    // Just past six the letters jump from three to five times their
    // lightness before the wave has any amplitude.
    advance(0.000001f);
    scene.update();
    EXPECT_NEAR(scene.getMap().getHeight(299, 0), 2.5f, 1e-4f);
    EXPECT_NEAR(scene.getMap().getHeight(10, 20), 0.f, 1e-4f);

    // At seven seconds the wave swings 10 units: sin(y + 10 x) x 10 + 5 L.
    advance(0.999999f);
    scene.update();
    for (const auto& [x, y] : {std::pair<unsigned, unsigned>{299, 0}, {150, 5}, {0, 34}, {7, 3}}) {
        const float l = Relief::lightness(scene.getText().getPixel({x, y}));
        const float expected = Scene3::waveHeight(x, y, 7.f, l);
        EXPECT_NEAR(scene.getMap().getHeight(x, y), expected, 1e-4f) << "(" << x << ", " << y << ")";
        const std::size_t base = 6 * (static_cast<std::size_t>(x) * 35 + y);
        EXPECT_FLOAT_EQ(scene.getMap().getBuffer(0).vertices[base].position.z, scene.getMap().getHeight(x, y));
    }
}

TEST_F(Scene3GLTest, MissingFontShowsNothingAndTheSceneRunsOn)
{
    Scene3 scene;
    EXPECT_NE(errors->text().find("Numbers.png"), std::string::npos) << errors->text();
    scene.update();
    EXPECT_FALSE(anyOpaque(drawFrame(*target, scene)));
    advance(7.f);
    scene.update();
    EXPECT_FALSE(anyOpaque(drawFrame(*target, scene)));
}

// At 0 and 3 seconds (the eye 15 degrees further round): the tops of glyph
// pixels show in the font's colour where the camera puts them, the empty rows
// below the line show nothing.
TEST_F(Scene3GLTest, TextAppearsWhereTheCameraPutsIt)
{
    writeRes("Numbers.png", filled({360, 10}, amber));
    Scene3 scene;
    scene.update();
    for (const float t : {0.f, 3.f}) {
        if (t > 0.f) {
            advance(t);
            scene.update();
        }
        const sf::Image frame = drawFrame(*target, scene);
        // Middles of the cells of "M" (column 295) and of the second "E" (196).
        for (const unsigned column : {295u, 196u}) {
            const sf::Vector2i glyph = project(tileTop(column, 5, 1.5f));
            ASSERT_NE(glyph, sf::Vector2i(-1, -1));
            EXPECT_EQ(frame.getPixel(sf::Vector2u(glyph)), amber) << "t = " << t << ", column " << column;
        }
        const sf::Vector2i empty = project(tileTop(150, 30, 0.f));
        ASSERT_NE(empty, sf::Vector2i(-1, -1));
        EXPECT_EQ(frame.getPixel(sf::Vector2u(empty)), sf::Color::Black) << "t = " << t;
    }
}
