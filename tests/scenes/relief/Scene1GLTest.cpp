#include "SceneGLFixture.hpp"

#include "scenes/Random.hpp"
#include "scenes/Scene1.hpp"
#include "support/RowName.hpp"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

namespace {

using Scene1GLTest = SceneGLFixture;

constexpr unsigned bw = Scene1::blockSize;

// Heights stored and the tile's top vertices agree: the patch happened.
void expectTileAt(const Scene1& scene, unsigned x, unsigned y, float height, const std::string& when)
{
    const TileMap3D& map = scene.getMap();
    EXPECT_NEAR(map.getHeight(x, y), height, 1e-4f) << when << ", tile (" << x << ", " << y << ")";
    const std::size_t base = 6 * (static_cast<std::size_t>(x) * map.getSize().y + y);
    EXPECT_FLOAT_EQ(map.getBuffer(0).vertices[base].position.z, map.getHeight(x, y)) << when;
}

struct PhaseRow {
    const char* name;
    float t;
    bool centreMoves;
    bool outerRises;
};

// Rows print as their names in test listings.
void PrintTo(const PhaseRow& row, std::ostream* out)
{
    *out << row.name;
}

const PhaseRow phaseRows[] = {
    {"StillAtSixExactly", 6.f, false, false},
    {"CentreRipplesJustPastSix", 6.001f, true, false},
    {"CentreRipplesBeforeFifteen", 14.999f, true, false},
    {"OuterRisesAtFifteenExactly", 15.f, true, true},
    {"BowlRisenAtTwenty", 20.f, true, true},
};

class Scene1PhaseGLTest : public SceneGLFixture, public ::testing::WithParamInterface<PhaseRow> {};

} // namespace

// Each tile ripples at a rate of its own, drawn from the scene's generator
// and the same on every run, so that the show's pictures are too. The rows
// are rates the field holds, at the first tiles of the field and of its
// blocks: another generator, seed or share-out of its values over the
// tiles moves them.
TEST_F(Scene1GLTest, TilesRippleAtTheSameRatesOnEveryRun)
{
    struct Row {
        const char* name;
        unsigned x;
        unsigned y;
        float rate;
    };
    const Row rows[] = {
        {"FirstTile", 0, 0, 0.0966477f},
        {"NextAlongY", 0, 1, 0.3453965f},
        {"ThirdAlongY", 0, 2, 0.1995089f},
        {"FirstOfTheNextBlockAlongY", 0, bw, 0.4656003f},
        {"FirstOfTheNextBlockAlongX", bw, 0, 0.0971235f},
        {"FirstOfTheCentreBlock", bw, bw, 0.3031779f},
        {"LastTile", 59, 59, 0.2811674f},
    };
    resetRandom();
    Scene1 scene;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_NEAR(scene.getRate(row.x, row.y), row.rate, 1e-7f);
    }

    resetRandom();
    Scene1 again;
    for (unsigned x = 0; x < Scene1::fieldSize; ++x) {
        for (unsigned y = 0; y < Scene1::fieldSize; ++y) {
            ASSERT_TRUE(scene.getRate(x, y) >= 0.f && scene.getRate(x, y) <= 0.5f) << x << ", " << y;
            ASSERT_EQ(again.getRate(x, y), scene.getRate(x, y)) << x << ", " << y;
        }
    }
}

TEST_F(Scene1GLTest, FieldStartsWithTheCentreBlockFifteenAboveTheRest)
{
    Scene1 scene;
    const TileMap3D& map = scene.getMap();
    ASSERT_EQ(map.getSize(), sf::Vector2u(60, 60));
    EXPECT_EQ(map.getTileSize(), sf::Vector2f(0.5f, 0.5f));
    EXPECT_EQ(map.getPosition(), sf::Vector3f(0.f, 0.f, -2.f));
    EXPECT_EQ(map.getOrigin(), sf::Vector3f(15.f, 15.f, 0.f));
    expectTileAt(scene, 20, 20, 0.f, "built");
    expectTileAt(scene, 39, 39, 0.f, "built");
    expectTileAt(scene, 19, 20, -15.f, "built");
    expectTileAt(scene, 40, 59, -15.f, "built");

    // Checkerboards by block and tile parity.
    const auto bytes = [&](unsigned x, unsigned y) {
        const DDD::Color3D c = map.getColor(x, y);
        return sf::Color(static_cast<std::uint8_t>(std::lround(c.r * 255)), static_cast<std::uint8_t>(std::lround(c.g * 255)),
                         static_cast<std::uint8_t>(std::lround(c.b * 255)),
                         static_cast<std::uint8_t>(std::lround(c.a * 255)));
    };
    EXPECT_EQ(bytes(0, 0), sf::Color(214, 127, 255));
    EXPECT_EQ(bytes(0, 1), sf::Color(178, 0, 255));
    EXPECT_EQ(bytes(20, 0), sf::Color(201, 127, 255));
    EXPECT_EQ(bytes(21, 0), sf::Color(152, 0, 255));
    EXPECT_EQ(bytes(20, 20), sf::Color(214, 127, 255));

    // The only visible walls: the centre block's drop of 15 toward the rest.
    const std::size_t edge = 6 * (20 * 60 + 25);
    EXPECT_FLOAT_EQ(map.getBuffer(1).vertices[edge].color.a, 1.f);
    EXPECT_FLOAT_EQ(map.getBuffer(1).vertices[edge + 2].position.z, -15.f);
    EXPECT_FLOAT_EQ(map.getBuffer(3).vertices[edge].color.a, 0.f);
    EXPECT_FLOAT_EQ(map.getBuffer(1).vertices[6 * (5 * 60 + 5)].color.a, 0.f);
}

TEST_P(Scene1PhaseGLTest, FieldMovesByScenetime)
{
    const PhaseRow& row = GetParam();
    Scene1 scene;
    scene.update(); // starts the scene clock at 0
    advance(row.t);
    scene.update();

    const float centreT = row.centreMoves ? row.t : 6.f;
    // Centre tile (20 + k, 20 + m) moves at the rate of tile (k, m).
    for (const auto& [k, m] : {std::pair<unsigned, unsigned>{0, 0}, {0, 1}, {7, 19}, {19, 19}})
        expectTileAt(scene, bw + k, bw + m, Scene1::centreHeight(centreT, scene.getRate(k, m)), row.name);

    for (const auto& [x, y] : {std::pair<unsigned, unsigned>{0, 0}, {19, 30}, {45, 2}, {59, 59}}) {
        if (!row.outerRises) {
            expectTileAt(scene, x, y, -15.f, row.name);
            continue;
        }
        expectTileAt(scene, x, y, Scene1::outerHeight(x, y, row.t, scene.getRate(x, y)), row.name);
    }
}

INSTANTIATE_TEST_SUITE_P(Times, Scene1PhaseGLTest, ::testing::ValuesIn(phaseRows), rowName<PhaseRow>);

TEST_F(Scene1GLTest, CubeFacesAreLitFromAbove)
{
    Scene1 scene;
    const auto& corners = scene.getCube().vertices;
    ASSERT_EQ(corners.size(), 24u);

    // Unturned: the top face full, the bottom held at the floor, the sides half.
    DDD::Transform3D unturned;
    unturned.translate({0.f, 0.f, 1.f});
    const float unturnedBrightness[6] = {1.f, 0.1f, 0.5f, 0.5f, 0.5f, 0.5f};
    for (unsigned f = 0; f < 6; ++f) {
        EXPECT_FLOAT_EQ(Scene1::faceBrightness(unturned.transformPoint(corners[4 * f].position),
                                               unturned.transformPoint(corners[4 * f + 1].position),
                                               unturned.transformPoint(corners[4 * f + 2].position)),
                        unturnedBrightness[f])
            << "face " << f;
    }

    // After an update at scene time 1.5 the cube has turned 50 degrees about
    // each axis; each face's four vertices carry 0.5 + 0.5 x the z of its
    // turned outward normal, held within [0.1, 1].
    scene.update();
    advance(1.5f);
    scene.update();
    const sf::Vector3f normals[6] = {{0, 0, 1}, {0, 0, -1}, {-1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
    DDD::Transform3D turn;
    turn.rotate({50.f, 50.f, 50.f});
    for (unsigned f = 0; f < 6; ++f) {
        const float expected = std::clamp(0.5f + 0.5f * turn.transformPoint(normals[f]).z, 0.1f, 1.f);
        for (unsigned i = 0; i < 4; ++i) {
            const DDD::Color3D c = scene.getCube().vertices[4 * f + i].color;
            EXPECT_NEAR(c.r, expected, 1e-5f) << "face " << f;
            EXPECT_EQ(c.r, c.g);
            EXPECT_EQ(c.r, c.b);
            EXPECT_EQ(c.a, 1.f);
        }
    }
}

TEST_F(Scene1GLTest, EyeCirclesTheVerticalAxis)
{
    Scene1 scene;
    scene.update();
    advance(2.f);
    scene.update();
    EXPECT_EQ(scene.getView().getRotation(), sf::Vector3f(90.f, 0.f, 25.f));
    EXPECT_NEAR(scene.getView().getOffset().y, 0.3f * std::sin(2.f), 1e-6f);
    EXPECT_EQ(scene.getView().getOffset().z, -5.f);
}

// Seen at scene time 0: the cube floats in the middle above the eye, the
// centre block's purple top lies below the horizon, the sky is empty.
TEST_F(Scene1GLTest, CubeAndFieldAppearWhereTheCameraPutsThem)
{
    sf::Image texture = filled({4, 4}, sf::Color(255, 255, 0));
    writeRes("texalt.png", texture);
    Scene1 scene;
    scene.update();
    const sf::Image frame = drawFrame(*target, scene);

    const sf::Vector2i cube = project({0.f, 0.f, 1.f});
    ASSERT_NE(cube, sf::Vector2i(-1, -1));
    const sf::Color cubeColor = frame.getPixel(sf::Vector2u(cube));
    EXPECT_GT(cubeColor.r, 20) << "the cube shows the yellow texture, lit";
    EXPECT_EQ(cubeColor.r, cubeColor.g);
    EXPECT_EQ(cubeColor.b, 0);

    const sf::Vector2i field = project({0.25f, 0.25f, -2.f});
    ASSERT_NE(field, sf::Vector2i(-1, -1));
    const sf::Color fieldColor = frame.getPixel(sf::Vector2u(field));
    EXPECT_GE(fieldColor.b, 250);
    EXPECT_GE(fieldColor.r, 170);

    EXPECT_EQ(frame.getPixel({2, 2}), sf::Color::Black);
    EXPECT_EQ(frame.getPixel({157, 2}), sf::Color::Black);
}

// By scene time 20 the outer blocks have risen into a bowl whose rim stands
// above the eye: purple tops and shaded walls now show above the middle of
// the picture, where there was none.
TEST_F(Scene1GLTest, BowlRimRisesAboveTheHorizon)
{
    Scene1 scene;
    const auto purpleAboveHorizon = [&](const sf::Image& frame) {
        int count = 0;
        for (unsigned y = 0; y < 44; ++y)
            for (unsigned x = 0; x < 160; ++x)
                if (frame.getPixel({x, y}).b >= 60 && frame.getPixel({x, y}).g < frame.getPixel({x, y}).b)
                    ++count;
        return count;
    };
    scene.update();
    EXPECT_EQ(purpleAboveHorizon(drawFrame(*target, scene)), 0);
    advance(20.f);
    scene.update();
    EXPECT_GT(purpleAboveHorizon(drawFrame(*target, scene)), 100);
}
