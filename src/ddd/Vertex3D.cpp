/*
 * Describes the vertex layout to code that sets up attributes: 3 + 4 + 2 float components of 4
 * bytes give the 36 bytes.
 */
#include "ddd/Vertex3D.hpp"

namespace DDD {

int Vertex3D::componentCount(int index)
{
    switch (index) {
    case 0: return 3;
    case 1: return 4;
    case 2: return 2;
    default: return 0;
    }
}

AttributeType Vertex3D::componentType(int)
{
    return AttributeType::Float;
}

int attributeTypeSize(AttributeType type)
{
    switch (type) {
    case AttributeType::Byte:
    case AttributeType::UnsignedByte: return 1;
    case AttributeType::Short:
    case AttributeType::UnsignedShort: return 2;
    // Int, UnsignedInt and Float end up here.
    default: return 4;
    }
}

} // namespace DDD
