#pragma once

#include "ddd/Color3D.hpp"
#include "ddd/Drawable3D.hpp"
#include "ddd/IndexBuffer3D.hpp"
#include "ddd/Projection3D.hpp"
#include "ddd/RenderStates3D.hpp"
#include "ddd/Vertex3D.hpp"
#include "ddd/VertexBuffer3D.hpp"
#include "ddd/View3D.hpp"

#include <SFML/Graphics/PrimitiveType.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

#include <array>
#include <cstdint>

namespace DDD {

// Something OpenGL draws into with the layer's own matrices: it keeps the
// current camera view and projection and turns buffers into draw calls.
// SFML's own drawing is never used.
class RenderTarget3D : public sf::RenderTarget {
public:
    // Hands the drawable a copy of the states.
    void draw(Drawable3D& drawable, const RenderStates3D& states);
    // Exactly one GL draw of `count` vertices, or of `count` indices when an
    // index buffer is given, with this target's view and projection. The
    // count is kept within what the buffer last uploaded. A null vertex
    // buffer draws nothing.
    void draw(const VertexBuffer3D<Vertex3D>* vertexBuffer, const IndexBuffer3D* indexBuffer, int count,
              sf::PrimitiveType type, const RenderStates3D& states);

    // Clears the colour buffer only.
    void clear(Color3D color);
    void clearDepth();
    void setDepthTest(bool enabled);

    // The target keeps copies; later changes to the caller's objects do not
    // reach it until they are handed over again.
    void setView(const View3D& view);
    void setProjection(const Projection3D& projection);
    const View3D& getView() const { return m_view; }
    const Projection3D& getProjection() const { return m_projection; }

protected:
    RenderTarget3D() = default;

    // Full-window viewport and a 75-degree perspective for the current size;
    // run once the target has a size.
    void initializeProjection();

private:
    // Binds the shader of `states`, or the default one for their texture,
    // and lists the attribute locations it is fed through; null when the
    // default shaders are released.
    Shader3D* useShader(const RenderStates3D& states, const VertexBuffer3D<Vertex3D>& vertexBuffer,
                        std::array<std::uint8_t, 3>& locations, std::size_t& locationCount);
    // The model, view and projection matrices, and the texture of `states`.
    void setUniformsAndTexture(Shader3D& shader, const RenderStates3D& states) const;

    View3D m_view;
    Projection3D m_projection;
    // Attribute locations of "position", "color" in the default colour
    // shader, then "position", "color", "texCoord" in the textured one;
    // negative until looked up.
    std::array<std::int8_t, 5> m_defaultLocations{-1, -1, -1, -1, -1};
};

} // namespace DDD
