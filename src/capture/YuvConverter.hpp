#pragma once

#include "ddd/OffscreenTarget3D.hpp"
#include "ddd/PixelBuffer3D.hpp"
#include "ddd/Shader3D.hpp"

#include <glad/gl.h>

#include <SFML/System/Vector2.hpp>

#include <cstddef>
#include <memory>

// Turns a target's picture into a video frame on the GL side, so that the
// encoder gets what it encodes and nothing is converted twice: the planes
// of YUV 4:2:0 (yuv420p) in BT.709 colours and limited range, top row
// first, luma then Cb then Cr, 1.5 bytes a pixel. Chroma is sited as H.264
// and MPEG-2 expect it for 4:2:0 ("left"): each Cb and Cr sample lies on an
// even column, halfway between two rows, filtered from the picture with
// weights 1-2-1 across and 1-3-3-1 down, at the picture's edges repeating
// its outer pixels, as ffmpeg's zscale does for that siting. Needs a
// current GL context; the target's size must be even both ways.
class YuvConverter {
public:
    // Builds the pass for pictures of `size`; nothing, with the reason on
    // sf::err(), when the GL refuses it.
    static std::unique_ptr<YuvConverter> create(sf::Vector2u size);
    ~YuvConverter();
    YuvConverter(const YuvConverter&) = delete;
    YuvConverter& operator=(const YuvConverter&) = delete;

    // Bytes of one frame: width x height x 1.5.
    std::size_t getFrameBytes() const;

    // Resolves `target`'s picture, converts it and starts copying the frame
    // into `buffer` (getFrameBytes() long, not mapped); returns without
    // waiting for the copy. The GL state the show relies on (the target
    // bound for drawing, its viewport, blending, the vertex array) is left
    // as it was.
    void convert(DDD::OffscreenTarget3D& target, const DDD::PixelBuffer3D& buffer);

private:
    explicit YuvConverter(sf::Vector2u size);

    sf::Vector2u m_size;
    DDD::Shader3D m_program;
    // An empty vertex array of its own: the pass makes its triangle from
    // the vertex index alone.
    GLuint m_vertexArray = 0;
    GLuint m_planes = 0;
    GLuint m_framebuffer = 0;
};
