#pragma once

#include "ddd/Transform3D.hpp"

#include <SFML/Graphics/BlendMode.hpp>

namespace DDD {

class Shader3D;
class Texture3D;

// What one draw uses besides its geometry. The texture and shader are not
// owned; a null shader picks a default shader of the layer.
struct RenderStates3D {
    sf::BlendMode blendMode = sf::BlendAlpha;
    Transform3D transform;
    const Texture3D* texture = nullptr;
    Shader3D* shader = nullptr;

    RenderStates3D() = default;
    RenderStates3D(const sf::BlendMode& blendMode, const Transform3D& transform, const Texture3D* texture,
                   Shader3D* shader)
        : blendMode(blendMode), transform(transform), texture(texture), shader(shader)
    {
    }

    // Alpha blending, identity, no texture, no shader.
    static const RenderStates3D Default;
};

} // namespace DDD
