#pragma once

#include "ddd/Shader3D.hpp"

#include <glad/gl.h>

#include <SFML/System/Vector2.hpp>

#include <memory>
#include <string>

namespace DDD {

// A fragment shader run once for every pixel of a framebuffer, reading one
// texture: a pass that turns a drawn picture into another (resolving its
// samples, converting its colours). Its vertex stage makes one triangle that
// covers the framebuffer from the vertex index alone, so the pass needs no
// buffers, and each fragment finds its pixel in gl_FragCoord. The texture
// is on unit 0, which a sampler uniform names by default.
class ScreenPass3D {
public:
    // Builds the pass; nothing, with the driver's log on sf::err(), when
    // the GL refuses the shader.
    static std::unique_ptr<ScreenPass3D> create(const std::string& fragmentSource);
    ~ScreenPass3D();
    ScreenPass3D(const ScreenPass3D&) = delete;
    ScreenPass3D& operator=(const ScreenPass3D&) = delete;

    // For setting uniforms: bind it first.
    Shader3D& getShader() { return m_shader; }

    // Runs the pass over the whole of `framebuffer`, `size` pixels, with
    // `texture` (bound to `textureKind`, such as GL_TEXTURE_2D) on unit 0,
    // neither blending nor testing depth. The state a drawing relies on comes
    // back as it was: the draw framebuffer, the viewport, blending, the depth
    // test, the vertex array; no program is left in use and no texture bound.
    void run(GLuint framebuffer, sf::Vector2u size, GLenum textureKind, GLuint texture);

private:
    ScreenPass3D() = default;

    Shader3D m_shader;
    // Empty: the triangle comes from the vertex index.
    GLuint m_vertexArray = 0;
};

} // namespace DDD
