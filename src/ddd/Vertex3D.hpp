#pragma once

#include "ddd/Color3D.hpp"

#include <SFML/System/Vector2.hpp>
#include <SFML/System/Vector3.hpp>

namespace DDD {

// Component type of a vertex attribute.
enum class AttributeType { Byte, UnsignedByte, Short, UnsignedShort, Int, UnsignedInt, Float };

// Usage hint of a GPU buffer; values outside the list count as Static.
enum class BufferUsage { Static, Dynamic, Stream };

// One vertex exactly as the GPU reads it: 36 bytes of floats.
struct Vertex3D {
    sf::Vector3f position;
    Color3D color{1.f, 1.f, 1.f, 1.f};
    sf::Vector2f texCoords;

    Vertex3D() = default;
    Vertex3D(sf::Vector3f position, Color3D color, sf::Vector2f texCoords)
        : position(position), color(color), texCoords(texCoords)
    {
    }

    // Components of attribute `index` (position, colour, texture
    // coordinates); 0 past the last one.
    static int componentCount(int index);
    static AttributeType componentType(int index);
};

static_assert(sizeof(Vertex3D) == 36, "Vertex3D must match the GPU layout");

// Size in bytes of one component of the given type.
int attributeTypeSize(AttributeType type);

} // namespace DDD
