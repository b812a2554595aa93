#pragma once

#include "ddd/GlBuffer.hpp"
#include "ddd/Vertex3D.hpp"

#include <cstdint>
#include <vector>

namespace DDD {

// A CPU vertex list mirrored into one GL array buffer. Fill `vertices`,
// then update() uploads the whole list in one call (or upload() a
// selection of it).
template <typename Vertex>
class VertexBuffer3D {
public:
    VertexBuffer3D() = default;

    std::vector<Vertex> vertices;
    BufferUsage usage = BufferUsage::Dynamic;
    // Shader attribute location fed by attribute i of Vertex when a shader
    // of the caller's draws the buffer; ignored by the default shaders.
    std::vector<std::uint8_t> attributeLocations;

    void update() { upload(vertices.data(), vertices.size()); }
    // Uploads `count` vertices from `first` in place of the list, for an
    // owner that keeps more vertices than it has drawn.
    void upload(const Vertex* first, std::size_t count)
    {
        m_buffer.upload(GL_ARRAY_BUFFER, first, count * sizeof(Vertex), count, usage);
    }

    GLuint getNativeHandle() const { return m_buffer.getNativeHandle(); }
    // Vertices the GPU store holds since the last update().
    std::size_t getUploadedCount() const { return m_buffer.getUploadedCount(); }

private:
    GlBuffer m_buffer;
};

} // namespace DDD
