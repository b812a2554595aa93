#pragma once

#include "ddd/GlBuffer.hpp"

#include <cstdint>
#include <vector>

namespace DDD {

// A CPU list of 16-bit vertex indices mirrored into one GL element buffer.
class IndexBuffer3D {
public:
    IndexBuffer3D() = default;

    std::vector<std::uint16_t> indices;
    BufferUsage usage = BufferUsage::Dynamic;

    // New entries are 0; entries past n are dropped.
    void resize(std::size_t n) { indices.resize(n); }
    std::uint16_t& operator[](std::size_t i) { return indices[i]; }
    std::size_t size() const { return indices.size(); }

    // Uploads the whole list; the buffer stays the element binding.
    void update();

    GLuint getNativeHandle() const { return m_buffer.getNativeHandle(); }
    std::size_t getUploadedCount() const { return m_buffer.getUploadedCount(); }

private:
    GlBuffer m_buffer;
};

} // namespace DDD
