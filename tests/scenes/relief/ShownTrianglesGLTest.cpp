// A tile map gives the GPU only the triangles the tile shader can show.
// Each case draws a map that way and again with every slot of its five
// buffers, and asks for the same picture to the bit.

#include "SceneGLFixture.hpp"

#include "scenes/Scene1.hpp"
#include "scenes/Scene3.hpp"
#include "scenes/TileMap3D.hpp"
#include "scenes/TileShader.hpp"

#include <SFML/Graphics/BlendMode.hpp>

#include <array>
#include <string>

namespace {

using Slots = std::vector<DDD::Vertex3D>;

// Every slot of a buffer, or only its shown triangles.
Slots every(const Slots& slots)
{
    return slots;
}

Slots shownOnly(const Slots& slots)
{
    Slots shown;
    TileMap3D::selectShown(slots, shown);
    return shown;
}

class ShownTrianglesGLTest : public SceneGLFixture {
protected:
    void SetUp() override
    {
        SceneGLFixture::SetUp();
        TileShader::load(shader);
    }

    // The map as it draws itself, through what it uploaded.
    sf::Image drawMap(TileMap3D& map)
    {
        begin();
        DDD::RenderStates3D states;
        states.shader = &shader;
        target->draw(map, states);
        return end();
    }

    // The vertices `pick` takes of each of the map's buffers, with the map's
    // transform and blending, as the map draws.
    template <typename Pick>
    sf::Image drawSlots(const TileMap3D& map, Pick pick)
    {
        std::array<DDD::VertexBuffer3D<DDD::Vertex3D>, TileMap3D::bufferCount> buffers;
        for (std::size_t i = 0; i < buffers.size(); ++i) {
            buffers[i].vertices = pick(map.getBuffer(i).vertices);
            buffers[i].attributeLocations = {0, 1};
            buffers[i].update();
        }
        begin();
        DDD::RenderStates3D states;
        states.shader = &shader;
        states.blendMode = sf::BlendAlpha;
        states.transform.combine(map.getTransform());
        for (const auto& buffer : buffers)
            target->draw(&buffer, nullptr, static_cast<int>(buffer.vertices.size()), sf::PrimitiveType::Triangles,
                         states);
        return end();
    }

    // A camera that sees the map obliquely from above, so that tops and
    // walls on every side show.
    void lookAt(float distance)
    {
        DDD::View3D view;
        view.set({0.f, 0.f, 0.f}, {-50.f, 0.f, 30.f}, {0.f, 0.f, -distance});
        target->setView(view);
    }

    DDD::Shader3D shader;

private:
    void begin()
    {
        target->clear(DDD::Color3D(0.f, 0.f, 0.f, 1.f));
        target->clearDepth();
        target->setDepthTest(true);
    }

    sf::Image end()
    {
        target->setDepthTest(false);
        return target->capture();
    }
};

std::size_t differingPixels(const sf::Image& a, const sf::Image& b)
{
    std::size_t differing = 0;
    for (unsigned y = 0; y < a.getSize().y; ++y)
        for (unsigned x = 0; x < a.getSize().x; ++x)
            differing += a.getPixel({x, y}) != b.getPixel({x, y}) ? 1 : 0;
    return differing;
}

std::size_t blackPixels(const sf::Image& image)
{
    std::size_t black = 0;
    for (unsigned y = 0; y < image.getSize().y; ++y)
        for (unsigned x = 0; x < image.getSize().x; ++x)
            black += image.getPixel({x, y}) == sf::Color::Black ? 1 : 0;
    return black;
}

const DDD::Color3D opaque(0.9f, 0.3f, 0.1f, 1.f);
const DDD::Color3D transparent(0.2f, 0.8f, 0.4f, 0.f);
// The shader keeps alpha one half and discards anything below it.
const DDD::Color3D atThreshold(0.1f, 0.4f, 0.9f, TileShader::discardBelowAlpha);
const DDD::Color3D justBelow(0.7f, 0.7f, 0.2f, 0.49f);

void startMap(TileMap3D& map, sf::Vector2u size, float tile)
{
    map.setSize(size);
    map.setAttributeLocations({0, 1});
    map.setTileSize({tile, tile});
    map.setOrigin({static_cast<float>(size.x) * tile * 0.5f, static_cast<float>(size.y) * tile * 0.5f, 0.f});
}

} // namespace

// Tiles of every kind beside each other, at heights that put walls on
// every side: opaque, transparent, at the shader's threshold and below it.
TEST_F(ShownTrianglesGLTest, TransparentTilesBesideOpaqueOnes)
{
    constexpr unsigned side = 8;
    TileMap3D map;
    startMap(map, {side, side}, 1.f);
    const DDD::Color3D kinds[] = {opaque, transparent, atThreshold, justBelow};
    for (unsigned x = 0; x < side; ++x)
        for (unsigned y = 0; y < side; ++y) {
            map.setHeight(x, y, static_cast<float>((x * 5 + y * 3) % 7) * 0.6f);
            map.setColor(x, y, kinds[(x + 2 * y) % 4]);
        }
    map.build();
    lookAt(12.f);

    const sf::Image drawn = drawMap(map);
    EXPECT_EQ(differingPixels(drawn, drawSlots(map, every)), 0u);
    EXPECT_GT(blackPixels(drawn), 0u) << "the camera sees past the map";
    EXPECT_LT(blackPixels(drawn), 160u * 90u) << "the camera sees the map";

    std::size_t uploaded = 0;
    std::size_t slots = 0;
    for (std::size_t i = 0; i < TileMap3D::bufferCount; ++i) {
        uploaded += map.getBuffer(i).getUploadedCount();
        slots += map.getBuffer(i).vertices.size();
    }
    EXPECT_LT(uploaded, slots) << "hidden walls and transparent tiles stay off the GPU";
}

TEST_F(ShownTrianglesGLTest, WallThatTurnsFromHiddenToShown)
{
    TileMap3D map;
    startMap(map, {2, 1}, 2.f);
    map.setHeight(0, 0, 1.f);
    map.setHeight(1, 0, 3.f);
    map.setColor(0, 0, opaque);
    map.setColor(1, 0, opaque);
    map.build();
    lookAt(8.f);
    const sf::Image lower = drawMap(map);
    EXPECT_EQ(differingPixels(lower, drawSlots(map, every)), 0u) << "tile (0, 0) lower";

    // Tile (0, 0) rises past its neighbour: its wall toward it shows.
    map.setHeight(0, 0, 4.f);
    map.update();
    const sf::Image higher = drawMap(map);
    EXPECT_EQ(differingPixels(higher, drawSlots(map, every)), 0u) << "tile (0, 0) higher";
    EXPECT_GT(differingPixels(lower, higher), 0u) << "the risen tile and its wall show";
}

// The scenes' own maps at times when their heights move, each under the
// camera the scene has at that time.
TEST_F(ShownTrianglesGLTest, FieldAndTextMapsOnceTheirWavesRun)
{
    sf::Image font;
    ASSERT_TRUE(font.loadFromFile(std::string(ZOLKE_RES) + "/Numbers.png"));
    writeRes("Numbers.png", font);
    Scene1 field;
    Scene3 text;
    field.update();
    text.update();
    float now = 0.f;
    for (const float t : {6.5f, 7.3f, 8.4f, 16.f, 22.5f}) {
        advance(t - now);
        now = t;
        field.update();
        text.update();
        for (DDD::Drawable3D* scene : {static_cast<DDD::Drawable3D*>(&field), static_cast<DDD::Drawable3D*>(&text)}) {
            drawFrame(*target, *scene); // installs the scene's camera for this time
            const TileMap3D& map = scene == &field ? field.getMap() : text.getMap();
            const std::string when = std::string(scene == &field ? "field" : "text") + " at " + std::to_string(t);
            EXPECT_EQ(differingPixels(drawSlots(map, shownOnly), drawSlots(map, every)), 0u) << when;
        }
    }
}
