/*
 * Ties one GL buffer name to an object's lifetime. Every upload replaces the store and records the
 * element count that limits later draws.
 */
#include "ddd/GlBuffer.hpp"

#include <cstdint>

namespace DDD {

namespace {

GLenum toGlUsage(BufferUsage usage)
{
    switch (usage) {
    case BufferUsage::Dynamic: return GL_DYNAMIC_DRAW;
    case BufferUsage::Stream: return GL_STREAM_DRAW;
    default: return GL_STATIC_DRAW;
    }
}

} // namespace

GlBuffer::GlBuffer()
{
    glGenBuffers(1, &m_name);
}

GlBuffer::~GlBuffer()
{
    if (m_name != 0)
        glDeleteBuffers(1, &m_name);
}

void GlBuffer::upload(GLenum target, const void* data, std::size_t bytes, std::size_t elements, BufferUsage usage)
{
    glBindBuffer(target, m_name);
    // The store goes to whatever is bound to the target, so the bind must come first.
    glBufferData(target, static_cast<GLsizeiptr>(bytes), data, toGlUsage(usage));
    m_uploaded = elements;
}

} // namespace DDD
