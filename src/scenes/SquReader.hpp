#pragma once

#include "ddd/Color3D.hpp"
#include "ddd/Vertex3D.hpp"
#include "ddd/VertexBuffer3D.hpp"
#include "facts/SquDecoder.hpp"

#include <SFML/Graphics/Transform.hpp>
#include <SFML/Graphics/Transformable.hpp>
#include <SFML/System/InputStream.hpp>

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// Readers of SQU square pictures: coloured, rotated squares on the canvas,
// y growing downwards, decoded by facts/SquDecoder (which says what it
// trusts and what it keeps). Every problem is one line on sf::err() naming
// the file. The readers return true only for a file read whole.

// Rotation field R as degrees, 360 - R * 360 / 512 reduced into [0, 360).
float squRotationDegrees(std::uint32_t field);

// A picture's vertices hold its squares last square first, each square
// nearer than every square before it in the file (a smaller depth, all
// within the canvas's (-1, 1)). Drawn in that order with the depth test,
// each sample is coloured once, by the last square of the file that covers
// it: the colour it has when the squares are laid in file order, later on
// top, as every square is opaque.

// Writes the six vertices of square `index` of a picture of `count` squares
// into the six that square owns in `picture` (six per square): corners
// c0 c1 c2, c3 c0 c2 of the unit square [-1/2, 1/2]^2 under `transform`, at
// the square's depth, with `colour` and texture coordinates (0, 0).
void writeSquareVertices(DDD::Vertex3D* picture, std::size_t index, std::size_t count, const sf::Transform& transform,
                         const DDD::Color3D& colour);

// Replaces `vertices` with six per square, held as above, unless the file is
// rejected.
SquReadResult readSquVertices(sf::InputStream& stream, std::vector<DDD::Vertex3D>& vertices,
                              std::string_view name = unnamedSqu);

// Fills `vertices` with two triangles per square, held as above, and
// uploads them once. A rejected file leaves the buffer as it was.
bool loadSquVertices(DDD::VertexBuffer3D<DDD::Vertex3D>& vertices, sf::InputStream& stream,
                     std::string_view name = unnamedSqu);

// Appends one transformable (origin (0, 0), position the centre, rotation in
// [0, 360), scale (side, side)) and one colour per square; entry k of both
// lists describes the same square. A rejected file appends nothing.
bool loadSquTransformables(sf::InputStream& stream, std::vector<sf::Transformable>& transformables,
                           std::vector<DDD::Color3D>& colours, std::string_view name = unnamedSqu);
