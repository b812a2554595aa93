#pragma once

#include "ddd/Color3D.hpp"
#include "ddd/Drawable3D.hpp"
#include "ddd/RenderTarget3D.hpp"
#include "ddd/Transformable3D.hpp"
#include "ddd/Vertex3D.hpp"
#include "ddd/VertexBuffer3D.hpp"

#include <SFML/System/Vector2.hpp>

#include <array>
#include <cstdint>
#include <vector>

// A height field of square tile columns. Tile (x, y) covers local x from
// x * tileSize.x to (x + 1) * tileSize.x (and likewise in y) and has its flat
// top at local z = its height; toward each lower neighbour it shows a
// shaded wall down to that neighbour's top.
//
// Every tile owns six vertices (two triangles) at 6 * (x * rows + y) in each
// of five buffers: [0] tops, then the walls toward (x - 1, y), (x, y - 1),
// (x + 1, y) and (x, y + 1). A wall that must not show stays in its slots as
// fully transparent vertices (the tile shader discards them), so one tile's
// height can change in place without rebuilding the map:
//
//     map.setSize({w, h}); map.setAttributeLocations({0, 1}); map.setTileSize({0.5f, 0.5f});
//     ... setHeight / setColor for every tile ...; map.build();
//     every frame: setHeight for the tiles that move, then map.update();
//
// setHeight patches only the tile's own walls: a neighbour's wall toward it
// keeps what its own last patch (or the last build) made of it, so callers
// that animate a region set every tile of it each frame.
//
// The map is drawn with the tile shader, which discards every fragment of
// alpha below one half. A triangle whose three vertices are all below that
// can therefore change no pixel and no depth, so the GPU is given only the
// other triangles of each buffer, in slot order: the picture is the same to
// the bit, while hidden walls and transparent tiles (most of a text map)
// cost nothing to rasterise.
class TileMap3D : public DDD::Drawable3D, public DDD::Transformable3D {
public:
    // 10 x 10 tiles of 10 x 10 units, all at height 0 and opaque white.
    TileMap3D();

    // Columns (x) and rows (y). Tiles inside both sizes keep their height and
    // colour; new ones are 0 and opaque white. Takes effect at the next build.
    void setSize(sf::Vector2u newSize);
    sf::Vector2u getSize() const { return size; }

    // Edge lengths of one tile in local units; takes effect at the next build.
    void setTileSize(sf::Vector2f newTileSize);
    sf::Vector2f getTileSize() const { return tileSize; }

    // Shader attribute locations fed by position, colour (and texture
    // coordinates) when a caller's shader draws the map.
    void setAttributeLocations(const std::vector<std::uint8_t>& locations);

    // Stores the height; once built, also rewrites the tile's top and its own
    // four walls in memory (update() uploads them). Tiles outside the map
    // are ignored.
    void setHeight(unsigned x, unsigned y, float height);
    // Stores the colour only: the top takes it at the next build, the walls
    // at the tile's next setHeight. Tiles outside the map are ignored.
    void setColor(unsigned x, unsigned y, DDD::Color3D color);

    // Height and colour stored for a tile inside the map.
    float getHeight(unsigned x, unsigned y) const { return heights[x][y]; }
    DDD::Color3D getColor(unsigned x, unsigned y) const { return colors[x][y]; }

    // Regenerates every vertex from the stored heights and colours, then
    // uploads.
    void build();
    // Uploads the triangles of each of the five buffers that the tile shader
    // can show, one call a buffer.
    void update();

    // Adds the map's transform to the states and draws what the five buffers
    // last uploaded with alpha blending; the caller's states bring the
    // shader, the tile shader for the picture to be whole.
    void draw(DDD::RenderTarget3D& target, DDD::RenderStates3D states) override;

    // The triangles of `slots` that the tile shader can show, in their
    // order, in place of what `shown` held: what update() uploads.
    static void selectShown(const std::vector<DDD::Vertex3D>& slots, std::vector<DDD::Vertex3D>& shown);

    static constexpr std::size_t bufferCount = 5;
    static constexpr std::size_t verticesPerTile = 6;
    // Buffer 0 holds the tops, 1 to 4 the walls (see above): every slot in
    // `vertices`, the shown triangles on the GPU.
    const DDD::VertexBuffer3D<DDD::Vertex3D>& getBuffer(std::size_t index) const { return buffers[index]; }

private:
    bool contains(unsigned x, unsigned y) const { return x < size.x && y < size.y; }
    // Writes the tile's height into its six top slots and remakes the height
    // and colour of its four walls against the neighbours' current heights.
    void patchTile(unsigned x, unsigned y);

    std::array<DDD::VertexBuffer3D<DDD::Vertex3D>, bufferCount> buffers;
    std::vector<std::vector<float>> heights;
    std::vector<std::vector<DDD::Color3D>> colors;
    sf::Vector2f tileSize{10.f, 10.f};
    sf::Vector2u size;
    bool built = false;
    // Brightness of the walls in buffers 1 to 4.
    std::array<float, 4> shades{0.9f, 0.85f, 0.5f, 0.4f};
    // The shown triangles of one buffer on their way to the GPU; kept to
    // reuse its memory from frame to frame.
    std::vector<DDD::Vertex3D> shown;
};
