#pragma once

#include "ddd/Drawable3D.hpp"
#include "ddd/RenderTarget3D.hpp"

class Scene3 : public DDD::Drawable3D {
public:
    Scene3();
    void update();
    void draw(DDD::RenderTarget3D& target, DDD::RenderStates3D states) override;
};
