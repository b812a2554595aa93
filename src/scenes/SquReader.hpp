#pragma once

#include "ddd/Color3D.hpp"
#include "ddd/Vertex3D.hpp"
#include "ddd/VertexBuffer3D.hpp"

#include <SFML/Graphics/Transformable.hpp>
#include <SFML/System/InputStream.hpp>

#include <vector>

// Readers of SQU square pictures ("SQU002"): coloured, rotated squares on a
// 1920 x 1080 canvas. Both return false, changing nothing, when the magic
// does not match.

// Fills `vertices` with two triangles per square (corners c0 c1 c2, c3 c0 c2)
// and uploads them once.
bool loadSquVertices(DDD::VertexBuffer3D<DDD::Vertex3D>& vertices, sf::InputStream& stream);

// Appends one transformable (position, rotation in [0, 360), scale = side)
// and one colour per square.
bool loadSquTransformables(sf::InputStream& stream, std::vector<sf::Transformable>& transformables,
                           std::vector<DDD::Color3D>& colours);
