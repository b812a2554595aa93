/*
 * Holds a fixed-size GL buffer for picture read-backs and lends its bytes to the program between
 * map() and unmap().
 */
#include "ddd/PixelBuffer3D.hpp"

namespace DDD {

PixelBuffer3D::PixelBuffer3D(std::size_t bytes) : m_bytes(bytes)
{
    glGenBuffers(1, &m_name);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, m_name);
    glBufferData(GL_PIXEL_PACK_BUFFER, static_cast<GLsizeiptr>(bytes), nullptr, GL_STREAM_READ);
    // While a pack buffer is bound, glReadPixels takes its pointer as an offset into it, so no
    // method here leaves one bound.
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
}

PixelBuffer3D::~PixelBuffer3D()
{
    unmap();
    glDeleteBuffers(1, &m_name);
}

const std::uint8_t* PixelBuffer3D::map()
{
    glBindBuffer(GL_PIXEL_PACK_BUFFER, m_name);
    const void* mapped = glMapBufferRange(GL_PIXEL_PACK_BUFFER, 0, static_cast<GLsizeiptr>(m_bytes), GL_MAP_READ_BIT);
    // Unbinding does not end the mapping.
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    m_mapped = mapped != nullptr;
    return static_cast<const std::uint8_t*>(mapped);
}

void PixelBuffer3D::unmap()
{
    if (!m_mapped)
        return;
    glBindBuffer(GL_PIXEL_PACK_BUFFER, m_name);
    glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    m_mapped = false;
}

} // namespace DDD
