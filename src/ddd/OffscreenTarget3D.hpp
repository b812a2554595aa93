#pragma once

#include "ddd/RenderTarget3D.hpp"
#include "facts/GlContextShape.hpp"

#include <SFML/Graphics/Image.hpp>

#include <glad/gl.h>

#include <memory>

namespace DDD {

// A render target without a window: a framebuffer with multisampled colour
// and depth/stencil (as the show's window has, GlContextShape), resolved
// into a plain texture when read back. It draws exactly like the window (same
// projection set-up on creation), so scenes can be rendered and checked, or
// rendered offline, with no display. Needs a current GL context;
// setActive(true) makes it the draw framebuffer.
class OffscreenTarget3D : public RenderTarget3D {
public:
    // Makes the framebuffers with the most samples per pixel up to `samples`
    // that the GL takes (0: not multisampled), and leaves the multisampled
    // one bound; nothing, with the reason on sf::err(), when the GL refuses
    // even a plain framebuffer of that size.
    static std::unique_ptr<OffscreenTarget3D> create(sf::Vector2u size, int samples = GlContextShape::samples);
    ~OffscreenTarget3D() override;
    OffscreenTarget3D(const OffscreenTarget3D&) = delete;
    OffscreenTarget3D& operator=(const OffscreenTarget3D&) = delete;

    sf::Vector2u getSize() const override { return m_size; }
    // Samples per pixel the target draws with (0: not multisampled).
    int getSamples() const { return m_samples; }
    // The framebuffer it draws into, of getSamples() samples a pixel.
    GLuint getFramebuffer() const { return m_multisampleFramebuffer; }
    // Binds (true) or unbinds (false) this target's framebuffer; always true.
    bool setActive(bool active = true) override;

    // Resolves the samples and returns the picture, top row first.
    sf::Image capture();
    // Resolves the samples into the plain picture: the RGBA texture named
    // getResolvedTexture(), bottom row first, for a later pass to read. The
    // target stays bound for drawing.
    void resolve();
    GLuint getResolvedTexture() const { return m_resolveColor; }

private:
    // Makes the GL objects; whether the GL took them shows in m_complete.
    OffscreenTarget3D(sf::Vector2u size, int samples);

    // Resolves the samples and leaves the plain picture bound for reading.
    void resolveForReading();

    sf::Vector2u m_size;
    int m_samples;
    GLuint m_multisampleFramebuffer = 0;
    GLuint m_colorSamples = 0;
    GLuint m_depthSamples = 0;
    GLuint m_resolveFramebuffer = 0;
    GLuint m_resolveColor = 0;
    bool m_complete = false;
};

} // namespace DDD
