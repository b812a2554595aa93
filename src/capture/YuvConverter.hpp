#pragma once

#include "ddd/OffscreenTarget3D.hpp"
#include "ddd/PixelBuffer3D.hpp"
#include "ddd/ScreenPass3D.hpp"

#include <glad/gl.h>

#include <SFML/System/Vector2.hpp>

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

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
    // Builds the passes for pictures of `size`; nothing, with the reason on
    // sf::err(), when the GL refuses them.
    static std::unique_ptr<YuvConverter> create(sf::Vector2u size);
    YuvConverter(const YuvConverter&) = delete;
    YuvConverter& operator=(const YuvConverter&) = delete;

    // Bytes of one frame: width x height x 1.5.
    std::size_t getFrameBytes() const;

    // Resolves `target`'s picture and converts it into the planes kept for
    // frame `frame`. The planes hold two frames, so that one frame is read
    // back while the next is drawn and converted: frame k overwrites frame
    // k - 2. The GL state the show relies on (the target bound for drawing,
    // its viewport, blending, the depth test, the vertex array) is left as
    // it was.
    void convert(DDD::OffscreenTarget3D& target, long frame);
    // Starts copying frame `frame`, one of the last two converted, into
    // `buffer` (getFrameBytes() long, not mapped); returns without waiting
    // for the copy.
    void readBack(long frame, const DDD::PixelBuffer3D& buffer) const;

private:
    // Planes of one shape that a pass writes at once: RGBA textures, a
    // texel for every four bytes of a row, as many rows as a plane has,
    // attached in order to the pass's framebuffer.
    struct Planes {
        Planes(GLsizei planeRowBytes, GLsizei planeRows, int count);
        ~Planes();
        Planes(const Planes&) = delete;
        Planes& operator=(const Planes&) = delete;

        // Each texture's size: rows x the texels that hold a row.
        sf::Vector2u getTexels() const;
        // Of all of them.
        std::size_t getBytes() const;
        // Starts reading the planes back, one after the other, into the
        // bound pixel-pack buffer at `offset`: rowBytes a row, nothing
        // beyond them.
        void readInto(std::size_t offset) const;

        GLsizei rowBytes;
        GLsizei rows;
        std::vector<GLuint> textures;
        GLuint framebuffer = 0;
        bool complete = false;
    };

    // The planes of one frame.
    struct FramePlanes {
        explicit FramePlanes(sf::Vector2u size);

        Planes luma;
        // Cb, then Cr.
        Planes chroma;
    };

    explicit YuvConverter(sf::Vector2u size);
    const FramePlanes& planesOf(long frame) const;

    std::array<FramePlanes, 2> m_frames;
    std::unique_ptr<DDD::ScreenPass3D> m_lumaPass;
    std::unique_ptr<DDD::ScreenPass3D> m_chromaPass;
};
