#include "SceneGLFixture.hpp"

#include "facts/ShowTimes.hpp"
#include "scenes/Scene2.hpp"

#include <cmath>
#include <fstream>

namespace {

using Scene2GLTest = SceneGLFixture;

bool allBlack(const sf::Image& frame)
{
    for (unsigned y = 0; y < frame.getSize().y; ++y)
        for (unsigned x = 0; x < frame.getSize().x; ++x)
            if (frame.getPixel({x, y}) != sf::Color::Black)
                return false;
    return true;
}

// World position of the middle of tile (x, y)'s top in the logo relief of a
// `size` logo.
sf::Vector3f tileTop(sf::Vector2u size, unsigned x, unsigned y, float height)
{
    return {x * 0.5f + 0.25f - size.x * 0.25f, y * 0.5f + 0.25f - size.y * 0.25f, height};
}

} // namespace

TEST_F(Scene2GLTest, ReliefTakesHeightsAndColoursFromThePixels)
{
    sf::Image logo = filled({3, 2}, sf::Color::Black);
    logo.setPixel({0, 0}, sf::Color::White);
    logo.setPixel({2, 0}, sf::Color(255, 0, 0, 100));
    logo.setPixel({1, 1}, sf::Color(128, 128, 128));
    writeRes("logo.png", logo);
    Scene2 scene;

    const TileMap3D& map = scene.getMap();
    ASSERT_EQ(map.getSize(), sf::Vector2u(3, 2));
    EXPECT_EQ(map.getTileSize(), sf::Vector2f(0.5f, 0.5f));
    EXPECT_EQ(map.getOrigin(), sf::Vector3f(0.75f, 0.5f, 0.f));
    EXPECT_FLOAT_EQ(map.getHeight(0, 0), 10.f);
    EXPECT_FLOAT_EQ(map.getHeight(1, 0), 0.f);
    EXPECT_FLOAT_EQ(map.getHeight(2, 0), 5.f);
    EXPECT_NEAR(map.getHeight(1, 1), 5.0196f, 1e-4f);
    EXPECT_FLOAT_EQ(map.getColor(2, 0).a, 100.f / 255.f);
    EXPECT_EQ(map.getBuffer(0).vertices.size(), 36u);
    EXPECT_TRUE(errors->text().empty()) << errors->text();
}

TEST_F(Scene2GLTest, MissingLogoLeavesTheSceneEmpty)
{
    Scene2 scene;
    EXPECT_NE(errors->text().find("logo.png"), std::string::npos) << "SFML names the file: " << errors->text();
    EXPECT_EQ(scene.getMap().getSize(), sf::Vector2u(0, 0));
    scene.update(ShowTimes::scene2);
    advance(5.f);
    scene.update(ShowTimes::scene2 + 5.f);
    EXPECT_TRUE(allBlack(drawFrame(*target, scene)));
}

TEST_F(Scene2GLTest, UndecodableLogoLeavesTheSceneEmpty)
{
    {
        std::ofstream file("Res/logo.png", std::ios::binary);
        file << "\x89PNG\r\n\x1a\n but nothing after";
    }
    Scene2 scene;
    EXPECT_EQ(scene.getMap().getSize(), sf::Vector2u(0, 0));
    scene.update(ShowTimes::scene2);
    EXPECT_TRUE(allBlack(drawFrame(*target, scene)));
}

TEST_F(Scene2GLTest, LogoTooLargeForAReliefIsRefusedWithOneLine)
{
    writeRes("logo.png", filled({513, 512}, sf::Color::Red));
    Scene2 scene;
    const std::string text = errors->text();
    EXPECT_EQ(errors->count("\n"), 1) << text;
    EXPECT_NE(text.find("Res/logo.png is 513 x 512 pixels"), std::string::npos) << text;
    EXPECT_NE(text.find("262144"), std::string::npos) << "states the limit: " << text;
    EXPECT_EQ(scene.getMap().getSize(), sf::Vector2u(0, 0));
    EXPECT_EQ(scene.getMap().getBuffer(0).getUploadedCount(), 0u);
    scene.update(ShowTimes::scene2);
    EXPECT_TRUE(allBlack(drawFrame(*target, scene)));
}

// Where the scene's eye is.
struct Eye {
    float distance; // from the relief's centre along the view axis
    float height;   // the bob across the view axis
    float turn;     // degrees about the vertical, never wrapped
};

Eye eyeOf(const Scene2& scene)
{
    const DDD::View3D& view = scene.getView();
    return {-view.getOffset().z, view.getOffset().y, view.getRotation().z};
}

TEST_F(Scene2GLTest, EyeCirclesCloseThenDriftsAwayThenStepsBackOnTheMusic)
{
    writeRes("logo.png", filled({2, 2}, sf::Color::White));
    Scene2 scene;
    const float start = ShowTimes::scene2;
    scene.update(start);
    const Eye first = eyeOf(scene);

    advance(9.f);
    scene.update(start + 9.f);
    const Eye nineSeconds = eyeOf(scene);
    EXPECT_EQ(scene.getZoomStep(), 0);
    EXPECT_FLOAT_EQ(nineSeconds.distance, first.distance) << "no drift in the first ten seconds";
    EXPECT_GT(nineSeconds.turn, first.turn + 90.f) << "the eye circles the relief";
    EXPECT_LE(std::abs(nineSeconds.height), 0.5f) << "the bob stays within half a unit";

    advance(6.f);
    scene.update(start + 15.f);
    const Eye drifting = eyeOf(scene);
    EXPECT_GT(drifting.distance, nineSeconds.distance) << "the eye drifts away";

    const float beforeSteps = ShowTimes::zoomStart - 0.01f;
    advance(beforeSteps - (start + 15.f));
    scene.update(beforeSteps);
    const Eye unstepped = eyeOf(scene);
    EXPECT_EQ(scene.getZoomStep(), 0);

    // Past the last step's time, the first frame takes every step at once,
    // and they bring the eye nearer than the drift takes it away meanwhile.
    const float pastSteps = ShowTimes::zoomStepAt(ShowTimes::zoomSteps - 1) + 0.05f;
    advance(pastSteps - beforeSteps);
    scene.update(pastSteps);
    EXPECT_EQ(scene.getZoomStep(), ShowTimes::zoomSteps);
    EXPECT_LT(eyeOf(scene).distance, unstepped.distance);
    EXPECT_GT(eyeOf(scene).turn, 360.f) << "the turn is never wrapped";
}

// A logo half red and half of alpha below one half, seen as the scene starts
// and five seconds later (turned 130 degrees further): the red tops lie where
// the camera puts them, the faint half is not drawn at all.
TEST_F(Scene2GLTest, ReliefAppearsWhereTheCameraPutsIt)
{
    const sf::Vector2u size(8, 8);
    sf::Image logo = filled(size, sf::Color::Red);
    for (unsigned x = 0; x < 4; ++x)
        for (unsigned y = 0; y < 8; ++y)
            logo.setPixel({x, y}, sf::Color(255, 0, 0, 127));
    writeRes("logo.png", logo);
    Scene2 scene;

    scene.update(ShowTimes::scene2);
    for (const float t : {0.f, 5.f}) {
        if (t > 0.f) {
            advance(t);
            scene.update(ShowTimes::scene2 + t);
        }
        const sf::Image frame = drawFrame(*target, scene);
        const sf::Vector2i red = project(tileTop(size, 6, 4, 5.f));
        const sf::Vector2i faint = project(tileTop(size, 1, 4, 5.f));
        ASSERT_NE(red, sf::Vector2i(-1, -1));
        ASSERT_NE(faint, sf::Vector2i(-1, -1));
        EXPECT_EQ(frame.getPixel(sf::Vector2u(red)), sf::Color::Red) << "t = " << t;
        EXPECT_EQ(frame.getPixel(sf::Vector2u(faint)), sf::Color::Black) << "t = " << t;
    }

    // After the zoom's last step the eye has passed the relief: nothing shows.
    scene.update(ShowTimes::scene3);
    EXPECT_TRUE(allBlack(drawFrame(*target, scene)));
}
