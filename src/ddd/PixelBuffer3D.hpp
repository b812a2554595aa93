#pragma once

#include <glad/gl.h>

#include <cstddef>
#include <cstdint>

namespace DDD {

// One GL pixel-pack buffer: a place on the GL side that a read-back of a
// picture goes into without waiting for the drawing to finish. The picture
// is fetched later, so that the GL finishes one frame while the program goes
// on with the next. Generated with its owner and deleted with it.
class PixelBuffer3D {
public:
    explicit PixelBuffer3D(std::size_t bytes);
    ~PixelBuffer3D();
    PixelBuffer3D(const PixelBuffer3D&) = delete;
    PixelBuffer3D& operator=(const PixelBuffer3D&) = delete;

    std::size_t getSize() const { return m_bytes; }
    GLuint getNativeHandle() const { return m_name; }

    // Copies what the last read-back put here into `destination` (getSize()
    // bytes), waiting for the read-back if it is still under way. False when
    // the GL cannot hand the bytes over.
    bool copyTo(std::uint8_t* destination) const;

private:
    GLuint m_name = 0;
    std::size_t m_bytes;
};

} // namespace DDD
