#include "scenes/TileMap3D.hpp"
#include "scenes/TileShader.hpp"
#include "support/GlTest.hpp"
#include "support/RowName.hpp"

#include <array>
#include <cmath>
#include <ostream>
#include <string>

namespace {

using TileMapGLTest = GlTest;

const DDD::Color3D red(1.f, 0.f, 0.f, 1.f);
const DDD::Color3D green(0.f, 1.f, 0.f, 1.f);
const DDD::Color3D blue(0.f, 0.f, 1.f, 1.f);
const DDD::Color3D clear(0.f, 0.f, 0.f, 0.f);

// Shades of the walls in buffers 1 to 4.
constexpr float shades[5] = {1.f, 0.9f, 0.85f, 0.5f, 0.4f};

void makeMap(TileMap3D& map, sf::Vector2u size, sf::Vector2f tileSize)
{
    map.setSize(size);
    map.setAttributeLocations({0, 1});
    map.setTileSize(tileSize);
}

std::size_t slot(const TileMap3D& map, unsigned x, unsigned y)
{
    return 6 * (static_cast<std::size_t>(x) * map.getSize().y + y);
}

std::string describe(const DDD::Color3D& c)
{
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
           std::to_string(c.a) + ")";
}

void expectColor(const DDD::Color3D& actual, const DDD::Color3D& expected, const std::string& where)
{
    EXPECT_FLOAT_EQ(actual.r, expected.r) << where << ": " << describe(actual) << " vs " << describe(expected);
    EXPECT_FLOAT_EQ(actual.g, expected.g) << where;
    EXPECT_FLOAT_EQ(actual.b, expected.b) << where;
    EXPECT_FLOAT_EQ(actual.a, expected.a) << where;
}

// The six slots of a tile in a wall buffer: z from `top` down to `bottom`
// as (top, top, bottom, bottom, top, bottom), all in `color`.
void expectWall(const TileMap3D& map, std::size_t buffer, unsigned x, unsigned y, float top, float bottom,
                const DDD::Color3D& color)
{
    const auto& vertices = map.getBuffer(buffer).vertices;
    const std::size_t base = slot(map, x, y);
    const float z[6] = {top, top, bottom, bottom, top, bottom};
    for (std::size_t i = 0; i < 6; ++i) {
        const std::string where = "buffer " + std::to_string(buffer) + " tile (" + std::to_string(x) + ", " +
                                  std::to_string(y) + ") vertex " + std::to_string(i);
        EXPECT_FLOAT_EQ(vertices[base + i].position.z, z[i]) << where;
        expectColor(vertices[base + i].color, color, where);
    }
}

// Two tiles in a row, built: A = (0, 0) red at height 5 beside B = (1, 0)
// blue at height 2, so only A shows a wall on their shared edge.
void buildStep(TileMap3D& map)
{
    makeMap(map, {2, 1}, {1.f, 1.f});
    map.setHeight(0, 0, 5.f);
    map.setColor(0, 0, red);
    map.setHeight(1, 0, 2.f);
    map.setColor(1, 0, blue);
    map.build();
}

void expectHidden(const TileMap3D& map, std::size_t buffer, unsigned x, unsigned y)
{
    const auto& vertices = map.getBuffer(buffer).vertices;
    for (std::size_t i = 0; i < 6; ++i)
        expectColor(vertices[slot(map, x, y) + i].color, clear,
                    "hidden wall, buffer " + std::to_string(buffer) + " vertex " + std::to_string(i));
}

// Six default vertices: white, opaque, all at the local origin.
void expectUnused(const TileMap3D& map, std::size_t buffer, unsigned x, unsigned y)
{
    const auto& vertices = map.getBuffer(buffer).vertices;
    for (std::size_t i = 0; i < 6; ++i) {
        const DDD::Vertex3D& v = vertices[slot(map, x, y) + i];
        const std::string where = "border slot, buffer " + std::to_string(buffer) + " vertex " + std::to_string(i);
        EXPECT_EQ(v.position, sf::Vector3f()) << where;
        expectColor(v.color, DDD::Color3D(1.f, 1.f, 1.f, 1.f), where);
    }
}

DDD::Color3D shaded(DDD::Color3D c, float shade)
{
    return {c.r * shade, c.g * shade, c.b * shade, c.a};
}

struct WallCase {
    const char* name;
    bool alongX; // the two tiles are (0, 0) and (1, 0), else (0, 0) and (0, 1)
    float first;
    float second;
};

// Rows print as their names in test listings.
void PrintTo(const WallCase& row, std::ostream* out)
{
    *out << row.name;
}

const WallCase wallCases[] = {
    {"EqualHeightsAlongX", true, 3.f, 3.f},  {"EqualHeightsAlongY", false, -2.f, -2.f},
    {"FirstHigherAlongX", true, 5.f, 2.f},   {"SecondHigherAlongX", true, 2.f, 5.f},
    {"FirstHigherAlongY", false, 1.f, -4.f}, {"SecondHigherAlongY", false, 0.f, 0.25f},
};

class TileMapWallGLTest : public GlTest, public ::testing::WithParamInterface<WallCase> {};

} // namespace

TEST_P(TileMapWallGLTest, OnlyTheHigherTileShowsTheSharedWall)
{
    const WallCase& c = GetParam();
    TileMap3D map;
    makeMap(map, c.alongX ? sf::Vector2u(2, 1) : sf::Vector2u(1, 2), {2.f, 3.f});
    const unsigned bx = c.alongX ? 1 : 0;
    const unsigned by = c.alongX ? 0 : 1;
    map.setHeight(0, 0, c.first);
    map.setColor(0, 0, red);
    map.setHeight(bx, by, c.second);
    map.setColor(bx, by, blue);
    map.build();

    // The first tile's wall toward the second and the second's toward the first.
    const std::size_t forward = c.alongX ? 3 : 4;
    const std::size_t backward = c.alongX ? 1 : 2;
    if (c.first > c.second)
        expectWall(map, forward, 0, 0, c.first, c.second, shaded(red, shades[forward]));
    else
        expectHidden(map, forward, 0, 0);
    if (c.second > c.first)
        expectWall(map, backward, bx, by, c.second, c.first, shaded(blue, shades[backward]));
    else
        expectHidden(map, backward, bx, by);

    // Both walls stand on the shared edge: x = 2 (tile width) or y = 3.
    for (std::size_t buffer : {forward, backward}) {
        const auto& v = map.getBuffer(buffer).vertices;
        const std::size_t base = buffer == forward ? slot(map, 0, 0) : slot(map, bx, by);
        for (std::size_t i = 0; i < 6; ++i) {
            if (c.alongX)
                EXPECT_FLOAT_EQ(v[base + i].position.x, 2.f) << "buffer " << buffer;
            else
                EXPECT_FLOAT_EQ(v[base + i].position.y, 3.f) << "buffer " << buffer;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Pairs, TileMapWallGLTest, ::testing::ValuesIn(wallCases), rowName<WallCase>);

TEST_F(TileMapGLTest, OneTileHasATopAndNoWalls)
{
    TileMap3D map;
    makeMap(map, {1, 1}, {2.f, 3.f});
    map.setHeight(0, 0, 7.f);
    map.setColor(0, 0, green);
    map.build();

    for (std::size_t buffer = 0; buffer < TileMap3D::bufferCount; ++buffer)
        ASSERT_EQ(map.getBuffer(buffer).vertices.size(), 6u) << "buffer " << buffer;
    const sf::Vector3f top[6] = {{0, 0, 7}, {2, 0, 7}, {2, 3, 7}, {0, 3, 7}, {0, 0, 7}, {2, 3, 7}};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(map.getBuffer(0).vertices[i].position, top[i]) << "top vertex " << i;
        expectColor(map.getBuffer(0).vertices[i].color, green, "top vertex " + std::to_string(i));
        EXPECT_EQ(map.getBuffer(0).vertices[i].texCoords, sf::Vector2f()) << "top vertex " << i;
    }
    for (std::size_t buffer = 1; buffer < TileMap3D::bufferCount; ++buffer)
        expectUnused(map, buffer, 0, 0);
    EXPECT_EQ(map.getBuffer(0).getUploadedCount(), 6u);
}

TEST_F(TileMapGLTest, BorderTilesHaveNoOuterWalls)
{
    TileMap3D map;
    makeMap(map, {3, 2}, {1.f, 1.f});
    // A lower neighbour all round would show every wall that exists.
    for (unsigned x = 0; x < 3; ++x)
        for (unsigned y = 0; y < 2; ++y)
            map.setHeight(x, y, static_cast<float>(10 - 3 * x - y));
    map.build();

    // Tile (1, 0): toward -x and +x and +y inside; toward -y outside.
    expectWall(map, 1, 1, 0, 7.f, 10.f, clear); // (0, 0) is higher: hidden
    expectUnused(map, 2, 1, 0);
    expectWall(map, 3, 1, 0, 7.f, 4.f, shaded(DDD::Color3D(1.f, 1.f, 1.f, 1.f), 0.5f));
    expectWall(map, 4, 1, 0, 7.f, 6.f, shaded(DDD::Color3D(1.f, 1.f, 1.f, 1.f), 0.4f));
    // Tile (2, 1), the far corner: no +x, no +y.
    expectUnused(map, 3, 2, 1);
    expectUnused(map, 4, 2, 1);
}

TEST_F(TileMapGLTest, EmptyMapsBuildEmptyBuffersAndDrawNothing)
{
    for (const sf::Vector2u size : {sf::Vector2u(0, 4), sf::Vector2u(4, 0), sf::Vector2u(0, 0)}) {
        TileMap3D map;
        makeMap(map, size, {1.f, 1.f});
        map.build();
        for (std::size_t buffer = 0; buffer < TileMap3D::bufferCount; ++buffer) {
            EXPECT_TRUE(map.getBuffer(buffer).vertices.empty()) << size.x << " x " << size.y;
            EXPECT_EQ(map.getBuffer(buffer).getUploadedCount(), 0u);
        }
        DDD::Shader3D shader;
        TileShader::load(shader);
        DDD::RenderStates3D states;
        states.shader = &shader;
        target->clear(DDD::Color3D(0.f, 0.f, 1.f, 1.f));
        map.draw(*target, states);
        EXPECT_EQ(target->capture().getPixel({32, 32}), sf::Color::Blue);
    }
}

TEST_F(TileMapGLTest, HeightsBeforeBuildOnlyReachTheGrid)
{
    TileMap3D map;
    makeMap(map, {2, 1}, {1.f, 1.f});
    map.setHeight(0, 0, 4.f);
    EXPECT_FLOAT_EQ(map.getHeight(0, 0), 4.f);
    EXPECT_TRUE(map.getBuffer(0).vertices.empty());
    map.build();
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_FLOAT_EQ(map.getBuffer(0).vertices[i].position.z, 4.f);
    expectWall(map, 3, 0, 0, 4.f, 0.f, shaded(DDD::Color3D(1.f, 1.f, 1.f, 1.f), 0.5f));
}

TEST_F(TileMapGLTest, HeightAfterBuildPatchesTheTileInPlace)
{
    TileMap3D map;
    buildStep(map);
    const sf::Vector3f cornerBefore = map.getBuffer(3).vertices[0].position;

    map.setHeight(0, 0, 1.f);
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_FLOAT_EQ(map.getBuffer(0).vertices[i].position.z, 1.f);
    expectHidden(map, 3, 0, 0);
    // Only z changes; the edge stays where the build put it.
    EXPECT_FLOAT_EQ(map.getBuffer(3).vertices[0].position.x, cornerBefore.x);
    EXPECT_FLOAT_EQ(map.getBuffer(3).vertices[0].position.y, cornerBefore.y);
    // Not uploaded until update(): the GPU still holds the built geometry.
    EXPECT_EQ(map.getBuffer(0).getUploadedCount(), 12u);
}

TEST_F(TileMapGLTest, NeighbourWallStaysStaleUntilPatchedOrRebuilt)
{
    TileMap3D map;
    buildStep(map);

    // B rises above A: B's wall toward A shows at once...
    map.setHeight(1, 0, 8.f);
    expectWall(map, 1, 1, 0, 8.f, 5.f, shaded(blue, 0.9f));
    // ...while A's wall toward B still shows its old drop from 5 to 2.
    expectWall(map, 3, 0, 0, 5.f, 2.f, shaded(red, 0.5f));

    map.setHeight(0, 0, 5.f);
    expectHidden(map, 3, 0, 0);

    map.setHeight(0, 0, 9.f);
    map.build();
    expectWall(map, 3, 0, 0, 9.f, 8.f, shaded(red, 0.5f));
    expectHidden(map, 1, 1, 0);
}

TEST_F(TileMapGLTest, ColourAfterBuildWaitsForThePatchOrTheBuild)
{
    TileMap3D map;
    makeMap(map, {2, 1}, {1.f, 1.f});
    map.setHeight(0, 0, 5.f);
    map.setColor(0, 0, red);
    map.build();

    map.setColor(0, 0, green);
    expectColor(map.getBuffer(0).vertices[0].color, red, "top before any patch");
    expectWall(map, 3, 0, 0, 5.f, 0.f, shaded(red, 0.5f));

    map.setHeight(0, 0, 5.f);
    expectColor(map.getBuffer(0).vertices[0].color, red, "top after the patch");
    expectWall(map, 3, 0, 0, 5.f, 0.f, shaded(green, 0.5f));

    map.build();
    expectColor(map.getBuffer(0).vertices[0].color, green, "top after the build");
}

TEST_F(TileMapGLTest, SizeChangeKeepsTilesInsideBothSizes)
{
    TileMap3D map;
    makeMap(map, {2, 2}, {1.f, 1.f});
    map.setHeight(1, 1, 3.f);
    map.setColor(1, 1, red);
    map.setSize({3, 1});
    map.setSize({3, 3});
    EXPECT_EQ(map.getSize(), sf::Vector2u(3, 3));
    EXPECT_FLOAT_EQ(map.getHeight(1, 1), 0.f); // dropped by the one-row size
    EXPECT_FLOAT_EQ(map.getHeight(2, 2), 0.f);
    expectColor(map.getColor(2, 2), DDD::Color3D(1.f, 1.f, 1.f, 1.f), "new tile");
    map.setHeight(3, 0, 1.f); // outside: ignored
    map.setColor(0, 3, red);
    map.build();
    EXPECT_EQ(map.getBuffer(4).vertices.size(), 54u);
}

// Seen from the +x side at eye height: the higher red tile's wall toward the
// lower green one fills the middle in red at half brightness. The green
// tile's own wall on the same plane is hidden (alpha 0) and must not show.
TEST_F(TileMapGLTest, WallRendersShadedAndHiddenWallIsDiscarded)
{
    TileMap3D map;
    makeMap(map, {2, 1}, {2.f, 2.f});
    map.setHeight(0, 0, 2.f);
    map.setColor(0, 0, red);
    map.setHeight(1, 0, -2.f);
    map.setColor(1, 0, green);
    map.setOrigin({2.f, 1.f, 0.f});
    map.build();

    DDD::Shader3D shader;
    TileShader::load(shader);
    DDD::View3D view;
    view.set({0.f, 0.f, 0.f}, {90.f, 0.f, 90.f}, {0.f, 0.f, -10.f});
    target->setView(view);
    target->clear(DDD::Color3D(0.f, 0.f, 0.f, 1.f));
    target->clearDepth();
    target->setDepthTest(true);
    DDD::RenderStates3D states;
    states.shader = &shader;
    target->draw(map, states);
    target->setDepthTest(false);

    const sf::Color centre = target->capture().getPixel({32, 32});
    EXPECT_NEAR(centre.r, 128, 1);
    EXPECT_EQ(centre.g, 0);
    EXPECT_EQ(centre.b, 0);
}

// From above, tile (0, 0) lies at the bottom left of the picture (x to the
// right, y up); a tile of alpha below one half leaves the clear colour.
TEST_F(TileMapGLTest, TopsRenderWhereTheGridPutsThem)
{
    TileMap3D map;
    makeMap(map, {2, 2}, {1.f, 1.f});
    map.setColor(0, 0, red);
    map.setColor(1, 0, green);
    map.setColor(0, 1, blue);
    map.setColor(1, 1, DDD::Color3D(1.f, 1.f, 1.f, 0.49f));
    map.setOrigin({1.f, 1.f, 0.f});
    map.build();

    DDD::Shader3D shader;
    TileShader::load(shader);
    DDD::View3D view;
    view.set({0.f, 0.f, 0.f}, {0.f, 0.f, 0.f}, {0.f, 0.f, -1.5f});
    target->setView(view);
    target->clear(DDD::Color3D(0.f, 0.f, 0.f, 1.f));
    DDD::RenderStates3D states;
    states.shader = &shader;
    target->draw(map, states);

    const sf::Image image = target->capture();
    EXPECT_EQ(image.getPixel({20, 44}), sf::Color::Red);
    EXPECT_EQ(image.getPixel({44, 44}), sf::Color::Green);
    EXPECT_EQ(image.getPixel({20, 20}), sf::Color::Blue);
    EXPECT_EQ(image.getPixel({44, 20}), sf::Color::Black);
}
