#include "scenes/TileMap3D.hpp"

#include "scenes/TileShader.hpp"

#include <SFML/Graphics/BlendMode.hpp>

namespace {

// One side of a tile: the neighbour it faces and the two corners of the
// shared edge, as offsets from the tile's (x, y) corner.
struct Side {
    int dx, dy;
    unsigned px, py;
    unsigned qx, qy;
};

// Side s fills buffer s + 1.
constexpr Side sides[4] = {
    {-1, 0, 0, 0, 0, 1},
    {0, -1, 0, 0, 1, 0},
    {1, 0, 1, 0, 1, 1},
    {0, 1, 0, 1, 1, 1},
};

const DDD::Color3D hidden(0.f, 0.f, 0.f, 0.f);

DDD::Color3D shaded(DDD::Color3D color, float shade)
{
    return {color.r * shade, color.g * shade, color.b * shade, color.a};
}

// Whether the tile shader can keep a fragment of the triangle. The six
// vertices of a slot share one colour, so every fragment has the alpha of
// its vertices, even at a sample's pixel centre outside the triangle.
bool canShow(const DDD::Vertex3D* triangle)
{
    return triangle[0].color.a >= TileShader::discardBelowAlpha ||
           triangle[1].color.a >= TileShader::discardBelowAlpha ||
           triangle[2].color.a >= TileShader::discardBelowAlpha;
}

} // namespace

TileMap3D::TileMap3D()
{
    // The grids always match the size, so every tile index inside the size
    // is backed by a height and a colour.
    setSize({10, 10});
}

void TileMap3D::setSize(sf::Vector2u newSize)
{
    heights.resize(newSize.x);
    colors.resize(newSize.x);
    for (auto& column : heights)
        column.resize(newSize.y, 0.f);
    for (auto& column : colors)
        column.resize(newSize.y, DDD::Color3D(1.f, 1.f, 1.f, 1.f));
    size = newSize;
}

void TileMap3D::setTileSize(sf::Vector2f newTileSize)
{
    tileSize = newTileSize;
}

void TileMap3D::setAttributeLocations(const std::vector<std::uint8_t>& locations)
{
    for (auto& buffer : buffers)
        buffer.attributeLocations = locations;
}

void TileMap3D::setHeight(unsigned x, unsigned y, float height)
{
    if (!contains(x, y))
        return;
    heights[x][y] = height;
    if (built)
        patchTile(x, y);
}

void TileMap3D::setColor(unsigned x, unsigned y, DDD::Color3D color)
{
    if (contains(x, y))
        colors[x][y] = color;
}

void TileMap3D::patchTile(unsigned x, unsigned y)
{
    const std::size_t base = verticesPerTile * (static_cast<std::size_t>(x) * size.y + y);
    const float h = heights[x][y];
    DDD::Vertex3D* top = buffers[0].vertices.data() + base;
    for (std::size_t i = 0; i < verticesPerTile; ++i)
        top[i].position.z = h;

    for (std::size_t s = 0; s < 4; ++s) {
        const long long nx = static_cast<long long>(x) + sides[s].dx;
        const long long ny = static_cast<long long>(y) + sides[s].dy;
        if (nx < 0 || ny < 0 || nx >= size.x || ny >= size.y)
            continue;
        const float hn = heights[nx][ny];
        DDD::Vertex3D* wall = buffers[s + 1].vertices.data() + base;
        wall[0].position.z = h;
        wall[1].position.z = h;
        wall[2].position.z = hn;
        wall[3].position.z = hn;
        wall[4].position.z = h;
        wall[5].position.z = hn;
        const DDD::Color3D color = h > hn ? shaded(colors[x][y], shades[s]) : hidden;
        for (std::size_t i = 0; i < verticesPerTile; ++i)
            wall[i].color = color;
    }
}

void TileMap3D::build()
{
    built = true;
    // Counted in size_t: a 32-bit product would wrap for large maps and leave
    // the buffers shorter than the tile slots written below.
    const std::size_t count = static_cast<std::size_t>(size.x) * size.y * verticesPerTile;
    for (auto& buffer : buffers) {
        buffer.vertices.clear();
        buffer.vertices.resize(count);
    }

    const sf::Vector2f noTexture;
    for (unsigned x = 0; x < size.x; ++x) {
        const float x0 = static_cast<float>(x) * tileSize.x;
        const float x1 = static_cast<float>(x + 1) * tileSize.x;
        for (unsigned y = 0; y < size.y; ++y) {
            const std::size_t base = verticesPerTile * (static_cast<std::size_t>(x) * size.y + y);
            const float y0 = static_cast<float>(y) * tileSize.y;
            const float y1 = static_cast<float>(y + 1) * tileSize.y;
            const DDD::Color3D color = colors[x][y];

            DDD::Vertex3D* top = buffers[0].vertices.data() + base;
            const sf::Vector2f corners[verticesPerTile] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}, {x1, y1}};
            for (std::size_t i = 0; i < verticesPerTile; ++i)
                top[i] = DDD::Vertex3D({corners[i].x, corners[i].y, 0.f}, color, noTexture);

            // Walls toward a missing neighbour keep their default vertices:
            // all at the origin, so their triangles have no area.
            for (std::size_t s = 0; s < 4; ++s) {
                const long long nx = static_cast<long long>(x) + sides[s].dx;
                const long long ny = static_cast<long long>(y) + sides[s].dy;
                if (nx < 0 || ny < 0 || nx >= size.x || ny >= size.y)
                    continue;
                const sf::Vector2f p(static_cast<float>(x + sides[s].px) * tileSize.x,
                                     static_cast<float>(y + sides[s].py) * tileSize.y);
                const sf::Vector2f q(static_cast<float>(x + sides[s].qx) * tileSize.x,
                                     static_cast<float>(y + sides[s].qy) * tileSize.y);
                const sf::Vector2f edge[verticesPerTile] = {p, q, q, p, p, q};
                DDD::Vertex3D* wall = buffers[s + 1].vertices.data() + base;
                for (std::size_t i = 0; i < verticesPerTile; ++i)
                    wall[i] = DDD::Vertex3D({edge[i].x, edge[i].y, 0.f}, color, noTexture);
            }
            patchTile(x, y);
        }
    }
    update();
}

void TileMap3D::selectShown(const std::vector<DDD::Vertex3D>& slots, std::vector<DDD::Vertex3D>& shown)
{
    constexpr std::size_t triangle = 3;
    shown.clear();
    for (std::size_t first = 0; first + triangle <= slots.size(); first += triangle)
        if (canShow(slots.data() + first))
            shown.insert(shown.end(), slots.begin() + static_cast<std::ptrdiff_t>(first),
                         slots.begin() + static_cast<std::ptrdiff_t>(first + triangle));
}

void TileMap3D::update()
{
    for (auto& buffer : buffers) {
        selectShown(buffer.vertices, shown);
        buffer.upload(shown.data(), shown.size());
    }
}

void TileMap3D::draw(DDD::RenderTarget3D& target, DDD::RenderStates3D states)
{
    states.transform.combine(getTransform());
    states.blendMode = sf::BlendAlpha;
    for (const auto& buffer : buffers)
        target.draw(&buffer, nullptr, static_cast<int>(buffer.getUploadedCount()), sf::PrimitiveType::Triangles,
                    states);
}
