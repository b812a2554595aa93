/*
 * Draws into a multisampled framebuffer and turns the result into a plain picture through a
 * second, single-sampled one, since GL does not read multisampled pixels back directly. create()
 * builds whole targets with falling sample counts until one is complete. From then on drawing goes
 * to the multisampled framebuffer, and resolve() and capture() copy it into the resolve texture
 * and bind the multisampled one again, so drawing can go on. Framebuffers belong to one GL
 * context, so that context must be current for each call and for the destruction.
 */
#include "ddd/OffscreenTarget3D.hpp"

#include <SFML/System/Err.hpp>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <vector>

namespace DDD {

std::unique_ptr<OffscreenTarget3D> OffscreenTarget3D::create(sf::Vector2u size, int samples)
{
    // Drivers differ in the sample counts they take (software ones may take
    // none), and a count above GL_MAX_SAMPLES is an error, not a refusal.
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // With 8 samples asked for and a maximum of 4, this tries 4, 3, 2, 1 and 0. A negative request
    // is clamped to 0, so at least one attempt is made.
    for (int tried = std::clamp(samples, 0, static_cast<int>(most)); tried >= 0; --tried) {
        // The constructor is private, out of std::make_unique's reach. An incomplete target is
        // destroyed at the end of its round, so its GL objects are gone before the next attempt.
        std::unique_ptr<OffscreenTarget3D> target(new OffscreenTarget3D(size, tried));
        if (target->m_complete)
            return target;
    }
    sf::err() << "Cannot render offscreen at " << size.x << " x " << size.y
              << ": the GL refused a framebuffer of that size." << std::endl;
    return nullptr;
}

OffscreenTarget3D::OffscreenTarget3D(sf::Vector2u size, int samples) : m_size(size), m_samples(samples)
{
    const auto width = static_cast<GLsizei>(size.x);
    const auto height = static_cast<GLsizei>(size.y);

    glGenRenderbuffers(1, &m_colorSamples);
    glBindRenderbuffer(GL_RENDERBUFFER, m_colorSamples);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &m_depthSamples);
    glBindRenderbuffer(GL_RENDERBUFFER, m_depthSamples);
    // Same sample count as the colour storage: a framebuffer whose attachments differ in samples
    // is incomplete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width, height);
    glGenFramebuffers(1, &m_multisampleFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_multisampleFramebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_colorSamples);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_depthSamples);
    // The check looks at the framebuffer bound now, so it has to come before the resolve
    // framebuffer is bound.
    m_complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

    // A texture, not a renderbuffer, so that a pass can read the picture.
    glGenTextures(1, &m_resolveColor);
    glBindTexture(GL_TEXTURE_2D, m_resolveColor);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // GL's default minifying filter expects mipmaps; with only level 0 present, the texture would
    // be incomplete for a pass that samples it.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &m_resolveFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_resolveFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_resolveColor, 0);
    m_complete = m_complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

    glBindFramebuffer(GL_FRAMEBUFFER, m_multisampleFramebuffer);
    // Has to wait until m_size is set, which happens only after the base class is constructed.
    initializeProjection();
}

// Deleting a bound framebuffer binds 0 in its place; a target that goes
// while another is bound leaves that one bound.
OffscreenTarget3D::~OffscreenTarget3D()
{
    glDeleteFramebuffers(1, &m_resolveFramebuffer);
    glDeleteTextures(1, &m_resolveColor);
    glDeleteFramebuffers(1, &m_multisampleFramebuffer);
    glDeleteRenderbuffers(1, &m_depthSamples);
    glDeleteRenderbuffers(1, &m_colorSamples);
}

bool OffscreenTarget3D::setActive(bool active)
{
    // False binds the default framebuffer, not whichever one was bound before.
    glBindFramebuffer(GL_FRAMEBUFFER, active ? m_multisampleFramebuffer : 0);
    return true;
}

void OffscreenTarget3D::resolveForReading()
{
    const auto width = static_cast<GLint>(m_size.x);
    const auto height = static_cast<GLint>(m_size.y);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_multisampleFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_resolveFramebuffer);
    // Source and destination rectangles are the same, because a multisample resolve cannot scale.
    // Only colour is copied; the resolve framebuffer has no depth attachment.
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_resolveFramebuffer);
    // Rows are packed without padding, whatever alignment was set before; the setting stays in
    // force afterwards.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
}

void OffscreenTarget3D::resolve()
{
    resolveForReading();
    glBindFramebuffer(GL_FRAMEBUFFER, m_multisampleFramebuffer);
}

sf::Image OffscreenTarget3D::capture()
{
    const auto width = static_cast<GLint>(m_size.x);
    const auto height = static_cast<GLint>(m_size.y);
    resolveForReading();

    // Four bytes per RGBA pixel: a 3 x 2 picture has rows of 12 bytes and 24 bytes in all.
    const std::size_t rowBytes = static_cast<std::size_t>(m_size.x) * 4;
    std::vector<std::uint8_t> pixels(rowBytes * m_size.y);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, m_multisampleFramebuffer);

    // GL reads bottom row first; images go top row first.
    std::vector<std::uint8_t> flipped(pixels.size());
    // In that 3 x 2 picture, row 0 goes to byte (2 - 1 - 0) * 12 = 12 and row 1 to byte 0.
    for (std::size_t row = 0; row < m_size.y; ++row)
        std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(row * rowBytes), rowBytes,
                    flipped.begin() + static_cast<std::ptrdiff_t>((m_size.y - 1 - row) * rowBytes));
    return sf::Image(m_size, flipped.data());
}

} // namespace DDD
