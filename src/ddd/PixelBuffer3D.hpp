#pragma once

#include <glad/gl.h>

#include <cstddef>
#include <cstdint>

namespace DDD {

// One GL pixel-pack buffer: a place on the GL side that a read-back of a
// picture goes into without waiting for the drawing to finish. The picture
// is fetched later, so that the GL finishes one frame while the program goes
// on with the next, and it is read where it lies, mapped, not copied out.
// Generated with its owner and deleted with it.
class PixelBuffer3D {
public:
    explicit PixelBuffer3D(std::size_t bytes);
    // Unmaps the bytes if they are mapped, then deletes the buffer.
    ~PixelBuffer3D();
    PixelBuffer3D(const PixelBuffer3D&) = delete;
    PixelBuffer3D& operator=(const PixelBuffer3D&) = delete;

    std::size_t getSize() const { return m_bytes; }
    GLuint getNativeHandle() const { return m_name; }

    // The getSize() bytes the last read-back put here, waiting for it if it
    // is still under way; they stay where they are, readable from any thread,
    // until unmap(). Null when the GL cannot hand them over.
    const std::uint8_t* map();
    // Hands the bytes back to the GL: no read-back may go here while they
    // are mapped. Does nothing when they are not.
    void unmap();

private:
    GLuint m_name = 0;
    std::size_t m_bytes;
    bool m_mapped = false;
};

} // namespace DDD
