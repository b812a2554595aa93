/*
 * Keeps a drawing's colours from frame to frame in an offscreen framebuffer. open() records the
 * bound framebuffers and their sample count, which keep() and show() rely on, so they follow it in
 * the same frame. Copying samples, open() blits the kept colours onto the target and keep() blits
 * the result back out. With a resolved picture, drawing goes into the picture, keep() resolves it
 * and show() writes it over the target. Without a picture, keep() and show() do nothing.
 */
#include "ddd/KeptPicture3D.hpp"

#include <SFML/System/Err.hpp>

#include <cstring>
#include <ostream>
#include <utility>

namespace DDD {

namespace {

// Each pixel of the target takes the picture's pixel at its place; the pass
// writes the one colour into every sample the pixel has.
const char* const copySource = R"(#version 330 core
uniform highp sampler2D picture;
out vec4 color;
void main()
{
    color = texelFetch(picture, ivec2(gl_FragCoord.xy), 0);
}
)";

// GL ES names itself so at the start of its version.
bool isGlEs()
{
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return version != nullptr && std::strncmp(version, "OpenGL ES", 9) == 0;
}

} // namespace

RenderTarget3D& KeptPicture3D::open(RenderTarget3D& target, const Color3D& background, bool& anew)
{
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &m_drawFramebuffer);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &m_readFramebuffer);
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    const sf::Vector2u size = target.getSize();
    // The sample count is that of the bound framebuffer: going from 4 samples to 8 at the same
    // size also starts anew.
    anew = !m_made || size != m_size || samples != m_samples;
    if (anew)
        make(size, samples, background);
    if (m_picture != nullptr && m_way == KeptCopy::ResolvedPicture) {
        m_picture->setActive(true);
        return *m_picture;
    }
    bindTarget();
    // make() cleared only the picture, so the target needs its own clear. With no picture, `anew`
    // turns true even at an unchanged size, as the target must be drawn whole.
    if (m_picture == nullptr || anew) {
        anew = true;
        target.clear(background);
        target.clearDepth();
        return target;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_picture->getFramebuffer());
    copySamples();
    bindTarget();
    return target;
}

void KeptPicture3D::make(sf::Vector2u size, GLint samples, const Color3D& background)
{
    // The old picture goes first: the GL may not have room for two.
    m_picture.reset();
    // Set before anything can fail, so a failed attempt and its message are not repeated until the
    // size or samples change or forget() is called.
    m_made = true;
    m_size = size;
    m_samples = samples;
    // On GL ES a target of 0 samples can still be copied directly; one of 4 takes the resolved
    // picture.
    m_way =
        m_preferred == KeptCopy::Samples && (samples == 0 || !isGlEs()) ? KeptCopy::Samples : KeptCopy::ResolvedPicture;
    if (m_way == KeptCopy::ResolvedPicture && m_copy == nullptr) {
        m_copy = ScreenPass3D::create(copySource);
        if (m_copy == nullptr)
            return;
    }
    std::unique_ptr<OffscreenTarget3D> picture = OffscreenTarget3D::create(size, samples);
    if (picture == nullptr)
        return;
    // With other samples its edges would not be the target's, nor could
    // they be copied into it.
    GLint offered = 0;
    // Asks the bound draw framebuffer, so the new picture must still be bound here.
    glGetIntegerv(GL_SAMPLES, &offered);
    if (offered != samples) {
        sf::err() << "Cannot keep a picture of " << size.x << " x " << size.y << " with " << samples
                  << " samples a pixel: the GL offers " << offered << " offscreen. It is drawn whole every frame."
                  << std::endl;
        return;
    }
    if (m_way == KeptCopy::Samples && samples > 0 && !copiesSamples(*picture)) {
        sf::err() << "Cannot keep a picture of " << size.x << " x " << size.y
                  << ": the GL refuses to copy its samples to and from the target. It is drawn whole every frame."
                  << std::endl;
        return;
    }
    picture->clear(background);
    picture->clearDepth();
    m_picture = std::move(picture);
}

void KeptPicture3D::keep()
{
    if (m_picture == nullptr)
        return;
    if (m_way == KeptCopy::ResolvedPicture) {
        m_picture->resolve();
        return;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(m_drawFramebuffer));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_picture->getFramebuffer());
    copySamples();
    bindTarget();
}

void KeptPicture3D::show()
{
    if (m_picture == nullptr || m_way == KeptCopy::Samples)
        return;
    bindTarget();
    // The pass exists here: make() returns before making a resolved picture if it could not build
    // it.
    m_copy->run(static_cast<GLuint>(m_drawFramebuffer), m_size, GL_TEXTURE_2D, m_picture->getResolvedTexture());
}

void KeptPicture3D::forget()
{
    m_picture.reset();
    // Makes the next open() start anew even at the same size; the pass stays, as it depends on no
    // size.
    m_made = false;
}

bool KeptPicture3D::copiesSamples(const OffscreenTarget3D& picture) const
{
    // An error raised before is none of the copy's.
    while (glGetError() != GL_NO_ERROR) {
    }
    const auto framebuffer = static_cast<GLuint>(m_drawFramebuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, picture.getFramebuffer());
    copySamples();
    // Writes over the target's colours, which open() clears after make() on this path.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, picture.getFramebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    copySamples();
    bool copied = true;
    // Empties every error flag, so none is left for a later check.
    while (glGetError() != GL_NO_ERROR)
        copied = false;
    bindTarget();
    return copied;
}

void KeptPicture3D::copySamples() const
{
    const auto width = static_cast<GLint>(m_size.x);
    const auto height = static_cast<GLint>(m_size.y);
    // Both rectangles are the same, as a multisampled blit cannot scale.
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void KeptPicture3D::bindTarget() const
{
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(m_drawFramebuffer));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(m_readFramebuffer));
}

} // namespace DDD
