/*
 * Turns each pixel's lightness into a tile height and its colour into the tile's paint; build does
 * not call fits, so the size limit is the caller's to check.
 */
#include "scenes/Relief.hpp"

#include <algorithm>

namespace {

constexpr float tileEdge = 0.5f;

} // namespace

namespace Relief {

bool fits(sf::Vector2u size)
{
    // Widened before multiplying: in 32 bits, 65536 x 65536 would wrap to 0 and pass.
    return static_cast<std::size_t>(size.x) * size.y <= maxPixels;
}

float lightness(sf::Color color)
{
    const float r = color.r / 255.f;
    const float g = color.g / 255.f;
    const float b = color.b / 255.f;
    // Alpha plays no part; (255, 51, 0) gives (1 + 0) / 2 = 0.5.
    return (std::max({r, g, b}) + std::min({r, g, b})) / 2.f;
}

void build(TileMap3D& map, const sf::Image& picture, float heightScale, sf::Vector3f position)
{
    const sf::Vector2u size = picture.getSize();
    map.setSize(size);
    map.setAttributeLocations({0, 1});
    map.setTileSize({tileEdge, tileEdge});
    for (unsigned x = 0; x < size.x; ++x) {
        for (unsigned y = 0; y < size.y; ++y) {
            const sf::Color pixel = picture.getPixel({x, y});
            map.setHeight(x, y, heightScale * lightness(pixel));
            map.setColor(x, y, pixel);
        }
    }
    map.setPosition(position);
    // Half the relief's extent: 512 pixels span 256 units, so the origin lies at 128.
    map.setOrigin({static_cast<float>(size.x) * 0.5f * tileEdge, static_cast<float>(size.y) * 0.5f * tileEdge, 0.f});
    map.build();
}

} // namespace Relief
