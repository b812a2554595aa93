/*
 * Runs a shader over every pixel of a small picture and checks the pixels read back, then queries
 * the GL again to see that the caller's framebuffer, vertex array, viewport and switches survived.
 * The shader writes each pixel's own coordinates and one source texel as colour, so a shifted,
 * scaled or skipped pixel shows in the bytes. A second test hands over a shader that cannot
 * compile and expects a null pass with the GL's log in the captured error text.
 */
#include "ddd/ScreenPass3D.hpp"
#include "support/ErrCapture.hpp"
#include "support/GlTest.hpp"

#include <glad/gl.h>

#include <array>
#include <cstdint>
#include <string>

using ScreenPassGLTest = GlTest;

namespace {

constexpr GLsizei width = 8;
constexpr GLsizei height = 4;

// Each pixel says where it is, and what the texture on unit 0 holds there.
const char* const placeSource = R"(#version 330 core
uniform sampler2D source;
out vec4 color;
void main()
{
    ivec2 place = ivec2(gl_FragCoord.xy);
    color = vec4(float(place.x) / 255.0, float(place.y) / 255.0, texelFetch(source, place, 0).r, 1.0);
}
)";

// An RGBA texture of width x height with a framebuffer around it.
struct Picture {
    explicit Picture(const std::uint8_t* bytes)
    {
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        // With null bytes the GL only allocates the storage and its contents are undefined, which
        // suits a picture that the pass is to cover completely.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, bytes);
        // No mipmaps: complete, so that the pass can read it.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glBindTexture(GL_TEXTURE_2D, 0);
        GLint previous = 0;
        // The draw binding is saved and put back, so making a picture does not redirect the
        // caller's drawing.
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(previous));
    }
    ~Picture()
    {
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteTextures(1, &texture);
    }
    // A copy would delete the same two GL names a second time.
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    std::array<std::uint8_t, width * height * 4> read() const
    {
        std::array<std::uint8_t, width * height * 4> bytes{};
        GLint previous = 0;
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
        // Rows follow each other without padding, as the index arithmetic on the returned array
        // expects. The setting stays in the context afterwards.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous));
        return bytes;
    }

    GLuint texture = 0;
    GLuint framebuffer = 0;
};

GLint integer(GLenum name)
{
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

TEST_F(ScreenPassGLTest, RunsOncePerPixelReadingUnitZeroAndLeavesTheDrawingStateAsItWas)
{
    std::array<std::uint8_t, width * height * 4> sourceBytes{};
    // Red runs from 100 to 131, which fits a byte, differs for each pixel and cannot be mistaken
    // for the zeros around it.
    for (std::size_t pixel = 0; pixel < sourceBytes.size() / 4; ++pixel)
        sourceBytes[pixel * 4] = static_cast<std::uint8_t>(100 + pixel);
    const Picture source(sourceBytes.data());
    const Picture result(nullptr);
    const std::unique_ptr<DDD::ScreenPass3D> pass = DDD::ScreenPass3D::create(placeSource);
    ASSERT_NE(pass, nullptr);

    // The state a drawing into the target relies on.
    ASSERT_TRUE(target->setActive(true));
    // Read after the target is made active, so that whatever activation binds belongs to the
    // baseline.
    const GLint drawFramebuffer = integer(GL_DRAW_FRAMEBUFFER_BINDING);
    const GLint vertexArray = integer(GL_VERTEX_ARRAY_BINDING);
    // Four different numbers reveal swapped components, and an area smaller than the picture would
    // leave pixels undrawn if the pass kept it.
    glViewport(1, 2, 3, 4);
    glEnable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);

    pass->run(result.framebuffer, {width, height}, GL_TEXTURE_2D, source.texture);

    const std::array<std::uint8_t, width * height * 4> bytes = result.read();
    for (GLsizei y = 0; y < height; ++y)
        for (GLsizei x = 0; x < width; ++x) {
            // The first row read is the bottom one, as in gl_FragCoord, so nothing is flipped.
            // Pixel (3, 2) starts at byte (2 * 8 + 3) * 4 = 76 and holds 3, 2 and 119.
            const std::size_t at = static_cast<std::size_t>(y * width + x) * 4;
            EXPECT_EQ(bytes[at], x) << x << ", " << y;
            EXPECT_EQ(bytes[at + 1], y) << x << ", " << y;
            EXPECT_EQ(bytes[at + 2], sourceBytes[at]) << x << ", " << y;
        }
    EXPECT_EQ(integer(GL_DRAW_FRAMEBUFFER_BINDING), drawFramebuffer);
    EXPECT_EQ(integer(GL_VERTEX_ARRAY_BINDING), vertexArray);
    std::array<GLint, 4> viewport{};
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    EXPECT_EQ(viewport, (std::array<GLint, 4>{1, 2, 3, 4}));
    EXPECT_EQ(glIsEnabled(GL_BLEND), GL_TRUE);
    EXPECT_EQ(glIsEnabled(GL_DEPTH_TEST), GL_TRUE);
    // The program and the texture are expected unbound, not restored to earlier values.
    EXPECT_EQ(integer(GL_CURRENT_PROGRAM), 0);
    EXPECT_EQ(integer(GL_TEXTURE_BINDING_2D), 0);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
}

TEST_F(ScreenPassGLTest, AShaderTheGlRefusesGivesNoPassAndSaysWhy)
{
    ErrCapture errors;
    EXPECT_EQ(DDD::ScreenPass3D::create("#version 330 core\nvoid main() { undeclared = 1.0; }\n"), nullptr);
    EXPECT_NE(errors.text().find("The GL refused a picture pass's shader."), std::string::npos) << errors.text();
    EXPECT_NE(errors.text().find("undeclared"), std::string::npos) << errors.text();
}

} // namespace
