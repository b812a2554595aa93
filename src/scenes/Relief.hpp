#pragma once

#include "scenes/TileMap3D.hpp"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/System/Vector3.hpp>

#include <cstddef>

// A picture shown as a relief: one tile of 0.5 x 0.5 units per pixel, tile
// (x, y) for pixel (x, y) (y counted from the top row), raised by the
// pixel's lightness and painted in its colour, alpha included, so pixels of
// alpha below one half vanish under the tile shader.
namespace Relief {

// Largest picture, in pixels, a relief is made of. Each pixel costs 30
// vertices of 36 bytes in the map's buffers, once in memory and once on the
// GPU: 262144 pixels (512 x 512) are 283 MB on each side, which this
// machine and a GPU with 1 GB or more hold; a 4096 x 4096 picture would need
// about 18 GB.
constexpr std::size_t maxPixels = 512 * 512;

// True when a picture of `size` stays within maxPixels.
bool fits(sf::Vector2u size);

// (max(r, g, b) + min(r, g, b)) / 2 with the channels scaled to 0..1.
float lightness(sf::Color color);

// Fills `map` from `picture` (heights heightScale x lightness), centres the
// relief's base on `position` and builds it. The map's buffers feed the
// tile shader's locations 0 (position) and 1 (colour).
void build(TileMap3D& map, const sf::Image& picture, float heightScale, sf::Vector3f position);

} // namespace Relief
