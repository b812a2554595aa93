#pragma once

#include "ddd/RenderStates3D.hpp"

namespace DDD {

class RenderTarget3D;

// Anything that can draw itself into a target. The states arrive as a copy
// the drawable may change (add its transform, pick its shader).
class Drawable3D {
public:
    virtual ~Drawable3D() = default;
    virtual void draw(RenderTarget3D& target, RenderStates3D states) = 0;
};

} // namespace DDD
