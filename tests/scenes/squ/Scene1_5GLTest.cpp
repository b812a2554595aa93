#include "scenes/Scene1_5.hpp"
#include "support/DrawFrame.hpp"
#include "support/ErrCapture.hpp"
#include "support/GlTest.hpp"
#include "support/ResDirectory.hpp"
#include "support/SquBytes.hpp"

#include "ddd/Clock.hpp"
#include "facts/Pi.hpp"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using namespace squbytes;

// Square A turns from R = 14 (350.15625 degrees) to R = 498 (9.84375
// degrees), slides from (400, 540) to (1520, 540), shrinks from 200 to 100
// and goes from red to blue. Square B of the first picture has no partner.
const std::string firstPicture =
    header(2, 0) + fullRecord(200, 14, 400, 540, rgb(255, 0, 0)) + fullRecord(100, 0, 960, 900, rgb(0, 255, 0));
const std::string secondPicture = header(1, 0) + fullRecord(100, 498, 1520, 540, rgb(0, 0, 255));

constexpr float pi = static_cast<float>(Pi::value);

// Corner k (c0 c1 c2 c3) of a square, from the definition of a square's corners.
sf::Vector2f corner(sf::Vector2f centre, float size, float degrees, int k)
{
    // Corner offsets of a unit square, clockwise on screen from the top left, as y grows
    // downwards. For centre (960, 540), size 150 and 180 degrees, c0 has cos = -1 and sin = 0,
    // which gives 960 + 75 = 1035 and 540 + 75 = 615.
    static const float cx[] = {-0.5f, 0.5f, 0.5f, -0.5f};
    static const float cy[] = {-0.5f, -0.5f, 0.5f, 0.5f};
    const float theta = degrees * pi / 180.f;
    return {centre.x + size * (cx[k] * std::cos(theta) - cy[k] * std::sin(theta)),
            centre.y + size * (cx[k] * std::sin(theta) + cy[k] * std::cos(theta))};
}

// The first of the six vertices of square `square` of the first picture,
// which the scene holds last square first.
std::size_t firstVertexOf(const std::vector<DDD::Vertex3D>& vertices, std::size_t square)
{
    return (vertices.size() / 6 - 1 - square) * 6;
}

sf::Vector2f centreOf(const std::vector<DDD::Vertex3D>& vertices, std::size_t square)
{
    const sf::Vector3f a = vertices[firstVertexOf(vertices, square)].position;
    const sf::Vector3f c = vertices[firstVertexOf(vertices, square) + 2].position;
    return {(a.x + c.x) / 2, (a.y + c.y) / 2};
}

bool near(sf::Color got, sf::Color want)
{
    // Half-way colours land on 127 or 128 depending on the rasteriser.
    return std::abs(got.r - want.r) <= 1 && std::abs(got.g - want.g) <= 1 && std::abs(got.b - want.b) <= 1;
}

class Scene1_5GLTest : public GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        // Time now moves by advance() alone, which lets the tests expect exact factors. The source
        // is set through static calls, so TearDown() has to switch it back or later tests would
        // run on a stopped clock.
        DDD::TimeSource::useManual();
    }
    void TearDown() override
    {
        DDD::TimeSource::useSteady();
        GlTest::TearDown();
    }
};

TEST_F(Scene1_5GLTest, FollowsTheLogisticCurveFromTheFirstUpdate)
{
    struct Row {
        const char* name;
        float secondsAfterFirstUpdate;
        float factor;
    };
    // The factors fit 1 / (1 + e^(-12 * (t - 0.5))): at t = 0 that is 1 / (1 + e^6) = 1 / 404.43 =
    // 0.00247. The curve therefore starts a little above 0 and ends its second a little below 1.
    const Row rows[] = {
        {"FirstUpdate", 0.f, 0.0024726232f},
        {"Halfway", 0.5f, 0.5f},
        {"EndOfItsSecond", 1.f, 0.99752738f},
        {"LongAfterApproachesOne", 3.f, 1.f},
    };
    ResDirectory res;
    res.write("scene1.squ", firstPicture);
    res.write("scene2.squ", secondPicture);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::unique_ptr<Scene1_5> scene = Scene1_5::create(*target);
        ASSERT_NE(scene, nullptr);
        EXPECT_NEAR(centreOf(scene->getVertices(), 0).x, 400.f, 1e-3f);
        // The clock stands still until the first update.
        DDD::TimeSource::advance(sf::seconds(5));
        // The five seconds before this call must leave no trace. After create() A stands at x =
        // 400, and this first update already moves it to 400 + 1120 * 0.00247 = 402.77.
        scene->update();
        DDD::TimeSource::advance(sf::seconds(row.secondsAfterFirstUpdate));
        scene->update();
        EXPECT_NEAR(scene->getMorphFactor(), row.factor, 1e-6f);
        EXPECT_NEAR(centreOf(scene->getVertices(), 0).x, 400.f + 1120.f * row.factor, 2e-3f);
    }
}

TEST_F(Scene1_5GLTest, HalfwayEverySquareIsHalfwayBetweenItsTwoStates)
{
    ResDirectory res;
    res.write("scene1.squ", firstPicture);
    res.write("scene2.squ", secondPicture);
    ASSERT_TRUE(makeTarget({384, 216}));
    const std::unique_ptr<Scene1_5> scene = Scene1_5::create(*target);
    ASSERT_NE(scene, nullptr);
    const std::vector<DDD::Vertex3D> before = scene->getVertices();
    scene->update();
    DDD::TimeSource::advance(sf::milliseconds(500));
    scene->update();
    ASSERT_EQ(scene->getMorphFactor(), 0.5f);

    // Straight from 350.15625 to 9.84375 degrees passes 180, where c0 lies
    // beyond the centre; the shorter arc would have it at 0 degrees.
    const std::vector<DDD::Vertex3D>& vertices = scene->getVertices();
    ASSERT_EQ(vertices.size(), 12u);
    const std::size_t a = firstVertexOf(vertices, 0);
    const std::size_t b = firstVertexOf(vertices, 1);
    static const int cornerOfVertex[] = {0, 1, 2, 3, 0, 2};
    for (std::size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE("vertex " + std::to_string(i));
        const sf::Vector2f want = corner({960, 540}, 150, 180, cornerOfVertex[i]);
        const DDD::Vertex3D& v = vertices[a + i];
        EXPECT_NEAR(v.position.x, want.x, 0.01f);
        EXPECT_NEAR(v.position.y, want.y, 0.01f);
        // The morph moves a square across the canvas, never in depth.
        EXPECT_EQ(v.position.z, before[a + i].position.z);
        EXPECT_FLOAT_EQ(v.color.r, 0.5f);
        EXPECT_FLOAT_EQ(v.color.g, 0.f);
        EXPECT_FLOAT_EQ(v.color.b, 0.5f);
        EXPECT_EQ(v.color.a, 1.f);
    }
    EXPECT_NEAR(vertices[a].position.x, 1035.f, 0.01f);
    EXPECT_NEAR(vertices[a].position.y, 615.f, 0.01f);
    // Square B has no partner in the shorter second picture: it stays put.
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(vertices[b + i].position, before[b + i].position);
        EXPECT_EQ(vertices[b + i].color.g, 1.f);
    }

    // At a fifth of the canvas: A shows half-way in purple, nothing at
    // either end, B where it was.
    const sf::Image image = drawFrame(*target, *scene);
    EXPECT_TRUE(near(image.getPixel({192, 108}), {128, 0, 128})) << "got " << int(image.getPixel({192, 108}).r);
    EXPECT_EQ(image.getPixel({80, 108}), sf::Color::Black);
    EXPECT_EQ(image.getPixel({304, 108}), sf::Color::Black);
    EXPECT_EQ(image.getPixel({192, 180}), sf::Color::Green);
}

TEST_F(Scene1_5GLTest, LaterSquaresStayOnTopThroughTheMorph)
{
    struct Row {
        const char* name;
        float secondsAfterFirstUpdate;
        sf::Color centre;
        sf::Color ring; // 200 canvas units right of the centre
    };
    // A large red square under a small green one grow into a small blue one
    // under a large white one: the second square covers the first
    // throughout, whichever is larger.
    const Row rows[] = {
        {"FirstUpdate", 0.f, sf::Color::Green, sf::Color::Red},
        {"Ended", 3.f, sf::Color::White, sf::Color::White},
    };
    ResDirectory res;
    res.write("scene1.squ", header(2, 0) + fullRecord(600, 0, 960, 540, rgb(255, 0, 0)) +
                                fullRecord(200, 0, 960, 540, rgb(0, 255, 0)));
    res.write("scene2.squ", header(2, 0) + fullRecord(200, 0, 960, 540, rgb(0, 0, 255)) +
                                fullRecord(600, 0, 960, 540, rgb(255, 255, 255)));
    ASSERT_TRUE(makeTarget({384, 216}));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::unique_ptr<Scene1_5> scene = Scene1_5::create(*target);
        ASSERT_NE(scene, nullptr);
        scene->update();
        DDD::TimeSource::advance(sf::seconds(row.secondsAfterFirstUpdate));
        scene->update();
        const sf::Image image = drawFrame(*target, *scene);
        const sf::Color centre = image.getPixel({192, 108});
        const sf::Color ring = image.getPixel({232, 108});
        EXPECT_TRUE(near(centre, row.centre)) << int(centre.r) << ' ' << int(centre.g) << ' ' << int(centre.b);
        EXPECT_TRUE(near(ring, row.ring)) << int(ring.r) << ' ' << int(ring.g) << ' ' << int(ring.b);
    }
}

TEST_F(Scene1_5GLTest, SecondPictureSquaresBeyondTheFirstNeverShow)
{
    ResDirectory res;
    res.write("scene1.squ", header(1, 0) + fullRecord(100, 0, 960, 540, rgb(255, 0, 0)));
    res.write("scene2.squ", header(3, 0) + fullRecord(100, 0, 1520, 540, rgb(0, 0, 255)) +
                                fullRecord(300, 0, 200, 200, rgb(0, 255, 0)) +
                                fullRecord(300, 0, 1700, 900, rgb(0, 255, 0)));
    ASSERT_TRUE(makeTarget({384, 216}));
    const std::unique_ptr<Scene1_5> scene = Scene1_5::create(*target);
    ASSERT_NE(scene, nullptr);
    scene->update();
    DDD::TimeSource::advance(sf::seconds(2));
    scene->update();
    EXPECT_EQ(scene->getVertices().size(), 6u);
    const sf::Image image = drawFrame(*target, *scene);
    EXPECT_EQ(image.getPixel({40, 40}), sf::Color::Black);
    EXPECT_EQ(image.getPixel({340, 180}), sf::Color::Black);
}

TEST_F(Scene1_5GLTest, EmptyFirstPictureDrawsNothing)
{
    ResDirectory res;
    res.write("scene1.squ", header(0, 0));
    res.write("scene2.squ", secondPicture);
    const std::unique_ptr<Scene1_5> scene = Scene1_5::create(*target);
    ASSERT_NE(scene, nullptr);
    scene->update();
    DDD::TimeSource::advance(sf::milliseconds(500));
    scene->update();
    EXPECT_TRUE(scene->getVertices().empty());
    const sf::Image image = drawFrame(*target, *scene);
    EXPECT_EQ(image.getPixel({32, 32}), sf::Color::Black);
}

TEST_F(Scene1_5GLTest, MissingPicturesAreNamedAndStopTheShow)
{
    struct Row {
        const char* name;
        bool first;
        bool second;
        int lines;
    };
    // With both files missing two lines are expected, so create() has to try the second picture
    // even after the first has failed.
    const Row rows[] = {
        {"FirstMissing", false, true, 1},
        {"SecondMissing", true, false, 1},
        {"BothMissing", false, false, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ResDirectory res;
        if (row.first)
            res.write("scene1.squ", firstPicture);
        if (row.second)
            res.write("scene2.squ", secondPicture);
        ErrCapture err;
        EXPECT_EQ(Scene1_5::create(*target), nullptr);
        EXPECT_EQ(err.count("\n"), row.lines) << err.text();
        EXPECT_EQ(err.count("Cannot open Res/scene1.squ"), row.first ? 0 : 1) << err.text();
        EXPECT_EQ(err.count("Cannot open Res/scene2.squ"), row.second ? 0 : 1) << err.text();
    }
}

} // namespace
