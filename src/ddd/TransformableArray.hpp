#pragma once

#include "ddd/Transformable3D.hpp"
#include "ddd/VertexBuffer3D.hpp"

// A vertex buffer that carries its own object transform; drawn by passing
// the buffer part with getTransform() as the states' transform.
class TransformableArray : public DDD::Transformable3D, public DDD::VertexBuffer3D<DDD::Vertex3D> {};
