#pragma once

#include "ddd/Drawable3D.hpp"
#include "ddd/RenderTarget3D.hpp"

class Scene2 : public DDD::Drawable3D {
public:
    Scene2();
    void update(float musicOffset);
    void draw(DDD::RenderTarget3D& target, DDD::RenderStates3D states) override;
};
