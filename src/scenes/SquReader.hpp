#pragma once

#include "ddd/Color3D.hpp"
#include "ddd/Vertex3D.hpp"
#include "ddd/VertexBuffer3D.hpp"

#include <SFML/Graphics/Transform.hpp>
#include <SFML/Graphics/Transformable.hpp>
#include <SFML/System/InputStream.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

// Readers of SQU square pictures: coloured, rotated squares on the canvas,
// y growing downwards, laid out in the file as facts/SquFormat.hpp says.
//
// Files come from disk and are not trusted. Nothing is sized from N before N
// is held against the bytes actually present, a picture keeps at most
// maxSquSquares squares, and a file that ends inside its records keeps the
// squares read whole. Every problem is one line on sf::err() naming the file.
// The readers return true only for a file read whole.

// Most squares one picture may keep: far beyond the show's pictures (1500
// squares) and what the morph can redraw in a frame, and small enough that
// a file at the limit costs tens of megabytes.
constexpr std::uint32_t maxSquSquares = 1u << 16;

// Name used in messages when the caller gives none.
constexpr std::string_view unnamedSqu = "SQU data";

// How much of a file a reader took.
enum class SquReadResult {
    Complete, // every square of the file
    Partial,  // the squares read whole before the data or the limit ended
    Rejected, // not an SQU picture, or its header is cut short: nothing changed
};

// Rotation field R as degrees, 360 - R * 360 / 512 reduced into [0, 360).
float squRotationDegrees(std::uint32_t field);

// Writes the six vertices of one square, corners c0 c1 c2, c3 c0 c2 of the
// unit square [-1/2, 1/2]^2 under `transform`, at z = 0 with `colour` and
// texture coordinates (0, 0).
void writeSquareVertices(DDD::Vertex3D* destination, const sf::Transform& transform, const DDD::Color3D& colour);

// The vertex half of loadSquVertices, without GL: replaces `vertices` with six
// per square unless the file is rejected.
SquReadResult readSquVertices(sf::InputStream& stream, std::vector<DDD::Vertex3D>& vertices,
                              std::string_view name = unnamedSqu);

// Fills `vertices` with two triangles per square and uploads them once. A
// rejected file leaves the buffer as it was.
bool loadSquVertices(DDD::VertexBuffer3D<DDD::Vertex3D>& vertices, sf::InputStream& stream,
                     std::string_view name = unnamedSqu);

// Appends one transformable (origin (0, 0), position the centre, rotation in
// [0, 360), scale (side, side)) and one colour per square; entry k of both
// lists describes the same square. A rejected file appends nothing.
bool loadSquTransformables(sf::InputStream& stream, std::vector<sf::Transformable>& transformables,
                           std::vector<DDD::Color3D>& colours, std::string_view name = unnamedSqu);
