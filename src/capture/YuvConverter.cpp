#include "capture/YuvConverter.hpp"

#include <SFML/System/Err.hpp>

#include <ostream>

namespace {

// One triangle that covers the whole frame, made from the vertex index.
const char* const vertexSource = R"(#version 330 core
void main()
{
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Each fragment is one byte of the frame: the frame is laid out row after
// row in a target as wide as the picture and 1.5 times as high, so a
// fragment's place in it is its byte's index, and the index says which
// plane and which sample the byte is.
const char* const fragmentSource = R"(#version 330 core
uniform sampler2D picture;
out vec4 frameByte;

const vec3 lumaWeights = vec3(0.2126, 0.7152, 0.0722);
const float across[3] = float[](0.25, 0.5, 0.25);
const float down[4] = float[](0.125, 0.375, 0.375, 0.125);

// The picture's pixel at column x of row y counted from the top, the
// outermost one beyond its edges (the texture holds the bottom row first).
vec3 pixel(ivec2 size, int x, int y)
{
    x = clamp(x, 0, size.x - 1);
    y = clamp(y, 0, size.y - 1);
    return texelFetch(picture, ivec2(x, size.y - 1 - y), 0).rgb;
}

void main()
{
    ivec2 size = textureSize(picture, 0);
    int index = int(gl_FragCoord.y) * size.x + int(gl_FragCoord.x);
    int lumaBytes = size.x * size.y;
    float code;
    if (index < lumaBytes) {
        code = 16.0 + 219.0 * dot(lumaWeights, pixel(size, index % size.x, index / size.x));
    } else {
        int chromaWidth = size.x / 2;
        int chromaBytes = chromaWidth * (size.y / 2);
        int sample = index - lumaBytes;
        bool red = sample >= chromaBytes;
        if (red)
            sample -= chromaBytes;
        int x = 2 * (sample % chromaWidth);
        int y = 2 * (sample / chromaWidth);
        vec3 rgb = vec3(0.0);
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 3; ++column)
                rgb += down[row] * across[column] * pixel(size, x - 1 + column, y - 1 + row);
        float luma = dot(lumaWeights, rgb);
        code = 128.0 + 224.0 * (red ? (rgb.r - luma) / 1.5748 : (rgb.b - luma) / 1.8556);
    }
    frameByte = vec4(code / 255.0, 0.0, 0.0, 1.0);
}
)";

// Rows of the frame's target: the luma plane's, then the two chroma
// planes', which hold a quarter of its bytes each.
GLsizei frameRows(sf::Vector2u size)
{
    return static_cast<GLsizei>(size.y + size.y / 2);
}

} // namespace

YuvConverter::YuvConverter(sf::Vector2u size) : m_size(size)
{
    m_program.loadFromMemory(vertexSource, GL_VERTEX_SHADER);
    m_program.loadFromMemory(fragmentSource, GL_FRAGMENT_SHADER);
    glGenVertexArrays(1, &m_vertexArray);

    glGenTextures(1, &m_planes);
    glBindTexture(GL_TEXTURE_2D, m_planes);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, static_cast<GLsizei>(size.x), frameRows(size), 0, GL_RED, GL_UNSIGNED_BYTE,
                 nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &m_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_planes, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

std::unique_ptr<YuvConverter> YuvConverter::create(sf::Vector2u size)
{
    std::unique_ptr<YuvConverter> converter(new YuvConverter(size));
    GLint linked = 0;
    glGetProgramiv(converter->m_program.getNativeHandle(), GL_LINK_STATUS, &linked);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, converter->m_framebuffer);
    const bool complete = glCheckFramebufferStatus(GL_READ_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    if (linked == 0 || !complete) {
        sf::err() << "Cannot convert frames of " << size.x << " x " << size.y << " to video on the GL side ("
                  << (linked == 0 ? "its shader did not build" : "the GL refused its framebuffer") << ")."
                  << std::endl;
        return nullptr;
    }
    return converter;
}

YuvConverter::~YuvConverter()
{
    glDeleteFramebuffers(1, &m_framebuffer);
    glDeleteTextures(1, &m_planes);
    glDeleteVertexArrays(1, &m_vertexArray);
}

std::size_t YuvConverter::getFrameBytes() const
{
    return static_cast<std::size_t>(m_size.x) * static_cast<std::size_t>(frameRows(m_size));
}

void YuvConverter::convert(DDD::OffscreenTarget3D& target, const DDD::PixelBuffer3D& buffer)
{
    target.resolve();

    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLint vertexArray = 0;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray);
    const GLboolean blending = glIsEnabled(GL_BLEND);
    const GLboolean depthTest = glIsEnabled(GL_DEPTH_TEST);

    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glViewport(0, 0, static_cast<GLsizei>(m_size.x), frameRows(m_size));
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, target.getResolvedTexture());
    DDD::Shader3D::bind(&m_program);
    glBindVertexArray(m_vertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);

    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, buffer.getNativeHandle());
    glReadPixels(0, 0, static_cast<GLsizei>(m_size.x), frameRows(m_size), GL_RED, GL_UNSIGNED_BYTE, nullptr);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);

    glBindVertexArray(static_cast<GLuint>(vertexArray));
    DDD::Shader3D::bind(nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    if (blending)
        glEnable(GL_BLEND);
    if (depthTest)
        glEnable(GL_DEPTH_TEST);
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    target.setActive(true);
}
