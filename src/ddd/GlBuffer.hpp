#pragma once

#include "ddd/Vertex3D.hpp"

#include <glad/gl.h>

#include <cstddef>

namespace DDD {

// One OpenGL buffer name: generated with its owner, deleted with it, never
// copied. Uploads replace the whole store and remember how much it holds,
// so a draw can be kept inside what the GPU really has.
class GlBuffer {
public:
    GlBuffer();
    ~GlBuffer();
    GlBuffer(const GlBuffer&) = delete;
    GlBuffer& operator=(const GlBuffer&) = delete;

    // Binds the buffer to `target` and replaces its store with `bytes`
    // bytes from `data`; `elements` is what the store now holds.
    void upload(GLenum target, const void* data, std::size_t bytes, std::size_t elements, BufferUsage usage);

    GLuint getNativeHandle() const { return m_name; }
    // Vertices or indices held by the last upload.
    std::size_t getUploadedCount() const { return m_uploaded; }

private:
    GLuint m_name = 0;
    std::size_t m_uploaded = 0;
};

} // namespace DDD
