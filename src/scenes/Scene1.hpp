#pragma once

#include "ddd/Drawable3D.hpp"
#include "ddd/RenderTarget3D.hpp"

class Scene1 : public DDD::Drawable3D {
public:
    Scene1();
    void update();
    void draw(DDD::RenderTarget3D& target, DDD::RenderStates3D states) override;
};
