#include "ddd/PixelBuffer3D.hpp"

#include <cstring>

namespace DDD {

PixelBuffer3D::PixelBuffer3D(std::size_t bytes) : m_bytes(bytes)
{
    glGenBuffers(1, &m_name);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, m_name);
    glBufferData(GL_PIXEL_PACK_BUFFER, static_cast<GLsizeiptr>(bytes), nullptr, GL_STREAM_READ);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
}

PixelBuffer3D::~PixelBuffer3D()
{
    glDeleteBuffers(1, &m_name);
}

bool PixelBuffer3D::copyTo(std::uint8_t* destination) const
{
    glBindBuffer(GL_PIXEL_PACK_BUFFER, m_name);
    const void* mapped = glMapBufferRange(GL_PIXEL_PACK_BUFFER, 0, static_cast<GLsizeiptr>(m_bytes), GL_MAP_READ_BIT);
    if (mapped != nullptr)
        std::memcpy(destination, mapped, m_bytes);
    const bool unmapped = mapped != nullptr && glUnmapBuffer(GL_PIXEL_PACK_BUFFER) == GL_TRUE;
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    return unmapped;
}

} // namespace DDD
