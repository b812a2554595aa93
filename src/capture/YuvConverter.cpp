#include "capture/YuvConverter.hpp"

#include <SFML/System/Err.hpp>

#include <ostream>
#include <vector>

namespace {

// The passes write four bytes of a plane's row a fragment, four samples side
// by side, into RGBA targets whose rows are the plane's rows, top row first:
// read back bottom row first, as GL reads, the bytes come out in the frame's
// order. Four bytes a fragment, not one, as most of a fragment's cost on a
// software rasteriser is the fragment itself. The picture is bottom row
// first, so the frame's row y is the picture's row height - 1 - y.

// The luma plane: a fragment for every four pixels of a row.
const char* const lumaSource = R"(#version 330 core
uniform sampler2D picture;
out vec4 frameBytes;

const vec3 lumaWeights = vec3(0.2126, 0.7152, 0.0722);

void main()
{
    ivec2 size = textureSize(picture, 0);
    ivec2 place = ivec2(gl_FragCoord.xy);
    int x = 4 * place.x;
    int y = size.y - 1 - place.y;
    // Beyond the right edge (a width not a multiple of four) the outermost
    // pixel stands in: those bytes are not read back.
    mat4x3 rgb;
    for (int i = 0; i < 4; ++i)
        rgb[i] = texelFetch(picture, ivec2(min(x + i, size.x - 1), y), 0).rgb;
    frameBytes = (16.0 + 219.0 * (lumaWeights * rgb)) / 255.0;
}
)";

// The chroma planes, half as wide and half as high as the picture: a
// fragment for every four samples of a row, both planes at once, as Cb and
// Cr are made from the same pixels.
const char* const chromaSource = R"(#version 330 core
uniform sampler2D picture;
layout(location = 0) out vec4 blueBytes;
layout(location = 1) out vec4 redBytes;

const vec3 lumaWeights = vec3(0.2126, 0.7152, 0.0722);

// The picture's pixel at column x of row y counted from the top, the
// outermost one beyond its edges.
vec3 pixel(ivec2 size, int x, int y)
{
    x = clamp(x, 0, size.x - 1);
    y = clamp(y, 0, size.y - 1);
    return texelFetch(picture, ivec2(x, size.y - 1 - y), 0).rgb;
}

void main()
{
    ivec2 size = textureSize(picture, 0);
    ivec2 place = ivec2(gl_FragCoord.xy);
    int x = 8 * place.x;
    int y = 2 * place.y;
    // The nine columns the four samples draw on, each filtered down first.
    vec3 columns[9];
    for (int column = 0; column < 9; ++column)
        columns[column] = 0.125 * pixel(size, x - 1 + column, y - 1) + 0.375 * pixel(size, x - 1 + column, y) +
                          0.375 * pixel(size, x - 1 + column, y + 1) + 0.125 * pixel(size, x - 1 + column, y + 2);
    vec4 blue;
    vec4 red;
    for (int i = 0; i < 4; ++i) {
        vec3 rgb = 0.25 * columns[2 * i] + 0.5 * columns[2 * i + 1] + 0.25 * columns[2 * i + 2];
        float luma = dot(lumaWeights, rgb);
        blue[i] = 128.0 + 224.0 * (rgb.b - luma) / 1.8556;
        red[i] = 128.0 + 224.0 * (rgb.r - luma) / 1.5748;
    }
    blueBytes = blue / 255.0;
    redBytes = red / 255.0;
}
)";

// Bytes a texel of the planes' targets holds.
constexpr GLsizei texelBytes = 4;

} // namespace

YuvConverter::Planes::Planes(GLsizei planeRowBytes, GLsizei planeRows, int count)
    : rowBytes(planeRowBytes), rows(planeRows), textures(static_cast<std::size_t>(count))
{
    GLint previous = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    glGenTextures(count, textures.data());
    std::vector<GLenum> attachments;
    for (const GLuint texture : textures) {
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, static_cast<GLsizei>(getTexels().x), rows, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, nullptr);
        attachments.push_back(GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(attachments.size()));
        glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, attachments.back(), GL_TEXTURE_2D, texture, 0);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    glDrawBuffers(count, attachments.data());
    complete = glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(previous));
}

YuvConverter::Planes::~Planes()
{
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(static_cast<GLsizei>(textures.size()), textures.data());
}

sf::Vector2u YuvConverter::Planes::getTexels() const
{
    return {static_cast<unsigned>((rowBytes + texelBytes - 1) / texelBytes), static_cast<unsigned>(rows)};
}

std::size_t YuvConverter::Planes::getBytes() const
{
    return static_cast<std::size_t>(rowBytes) * static_cast<std::size_t>(rows) * textures.size();
}

void YuvConverter::Planes::readInto(std::size_t offset) const
{
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    const GLsizei wholeTexels = rowBytes / texelBytes;
    const GLsizei rest = rowBytes % texelBytes;
    // The first bytes of a texel, for rows that end inside one.
    const GLenum restFormats[texelBytes] = {GL_NONE, GL_RED, GL_RG, GL_RGB};
    for (std::size_t plane = 0; plane < textures.size(); ++plane) {
        glReadBuffer(GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(plane));
        if (rest == 0) {
            glReadPixels(0, 0, wholeTexels, rows, GL_RGBA, GL_UNSIGNED_BYTE, reinterpret_cast<void*>(offset));
        } else {
            // Row by row, the last texel's bytes on their own, so that
            // nothing lands beyond the row.
            for (GLsizei row = 0; row < rows; ++row) {
                const std::size_t start = offset + static_cast<std::size_t>(row) * static_cast<std::size_t>(rowBytes);
                glReadPixels(0, row, wholeTexels, 1, GL_RGBA, GL_UNSIGNED_BYTE, reinterpret_cast<void*>(start));
                glReadPixels(wholeTexels, row, 1, 1, restFormats[rest], GL_UNSIGNED_BYTE,
                             reinterpret_cast<void*>(start + static_cast<std::size_t>(wholeTexels * texelBytes)));
            }
        }
        offset += getBytes() / textures.size();
    }
}

YuvConverter::FramePlanes::FramePlanes(sf::Vector2u size)
    : luma(static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y), 1),
      chroma(static_cast<GLsizei>(size.x / 2), static_cast<GLsizei>(size.y / 2), 2)
{
}

YuvConverter::YuvConverter(sf::Vector2u size) : m_frames{FramePlanes(size), FramePlanes(size)} {}

std::unique_ptr<YuvConverter> YuvConverter::create(sf::Vector2u size)
{
    std::unique_ptr<YuvConverter> converter(new YuvConverter(size));
    for (const FramePlanes& planes : converter->m_frames) {
        if (!planes.luma.complete || !planes.chroma.complete) {
            sf::err() << "Cannot convert frames of " << size.x << " x " << size.y
                      << " to video on the GL side: the GL refused their framebuffers." << std::endl;
            return nullptr;
        }
    }
    converter->m_lumaPass = DDD::ScreenPass3D::create(lumaSource);
    converter->m_chromaPass = DDD::ScreenPass3D::create(chromaSource);
    if (converter->m_lumaPass == nullptr || converter->m_chromaPass == nullptr)
        return nullptr;
    return converter;
}

std::size_t YuvConverter::getFrameBytes() const
{
    return m_frames[0].luma.getBytes() + m_frames[0].chroma.getBytes();
}

const YuvConverter::FramePlanes& YuvConverter::planesOf(long frame) const
{
    return m_frames[static_cast<std::size_t>(frame) % m_frames.size()];
}

void YuvConverter::convert(DDD::OffscreenTarget3D& target, long frame)
{
    const FramePlanes& planes = planesOf(frame);
    target.resolve();
    m_lumaPass->run(planes.luma.framebuffer, planes.luma.getTexels(), GL_TEXTURE_2D, target.getResolvedTexture());
    m_chromaPass->run(planes.chroma.framebuffer, planes.chroma.getTexels(), GL_TEXTURE_2D, target.getResolvedTexture());
}

void YuvConverter::readBack(long frame, const DDD::PixelBuffer3D& buffer) const
{
    const FramePlanes& planes = planesOf(frame);
    GLint previous = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, buffer.getNativeHandle());
    planes.luma.readInto(0);
    planes.chroma.readInto(planes.luma.getBytes());
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous));
}
