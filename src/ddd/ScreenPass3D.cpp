/*
 * Builds a program from a fixed vertex stage and the caller's fragment stage, then draws one
 * triangle with it into a given framebuffer. Creation hands out a pass only once the program has
 * linked and its vertex array has been generated. Running saves part of the GL state, draws, then
 * restores what it saved.
 */
#include "ddd/ScreenPass3D.hpp"

#include <SFML/System/Err.hpp>

#include <ostream>

namespace DDD {

namespace {

// Corners (-1, -1), (3, -1) and (-1, 3): one triangle whose inside holds
// the whole of clip space, so every pixel gets exactly one fragment.
const char* const vertexSource = R"(#version 330 core
void main()
{
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

} // namespace

std::unique_ptr<ScreenPass3D> ScreenPass3D::create(const std::string& fragmentSource)
{
    std::unique_ptr<ScreenPass3D> pass(new ScreenPass3D);
    std::string log;
    // A load returns true for a stage that compiled even if the link then failed, so the link
    // status is asked for separately. When the vertex stage fails, the fragment stage is not tried
    // and the log stays that of the vertex stage.
    const bool built = pass->m_shader.tryLoadFromMemory(vertexSource, GL_VERTEX_SHADER, log) &&
                       pass->m_shader.tryLoadFromMemory(fragmentSource, GL_FRAGMENT_SHADER, log);
    GLint linked = GL_FALSE;
    glGetProgramiv(pass->m_shader.getNativeHandle(), GL_LINK_STATUS, &linked);
    if (!built || linked != GL_TRUE) {
        sf::err() << "The GL refused a picture pass's shader." << (log.empty() ? "" : "\n") << log << std::endl;
        // The pass is destroyed here with its vertex array name still 0, which GL ignores on
        // deletion.
        return nullptr;
    }
    glGenVertexArrays(1, &pass->m_vertexArray);
    return pass;
}

ScreenPass3D::~ScreenPass3D()
{
    glDeleteVertexArrays(1, &m_vertexArray);
}

void ScreenPass3D::run(GLuint framebuffer, sf::Vector2u size, GLenum textureKind, GLuint texture)
{
    GLint previousFramebuffer = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previousFramebuffer);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLint vertexArray = 0;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray);
    const GLboolean blending = glIsEnabled(GL_BLEND);
    const GLboolean depthTest = glIsEnabled(GL_DEPTH_TEST);

    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y));
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(textureKind, texture);
    Shader3D::bind(&m_shader);
    // A core context refuses to draw without a bound vertex array, even when the shader reads no
    // attribute.
    glBindVertexArray(m_vertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);

    glBindVertexArray(static_cast<GLuint>(vertexArray));
    Shader3D::bind(nullptr);
    glBindTexture(textureKind, 0);
    // Both tests were switched off above, so only one that was on before needs a call.
    if (blending == GL_TRUE)
        glEnable(GL_BLEND);
    if (depthTest == GL_TRUE)
        glEnable(GL_DEPTH_TEST);
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer));
}

} // namespace DDD
