/*
 * Checks how Texture3D loads pictures by writing small PNG files, loading them by path and asking
 * GL and the texture's getters what came of it. Several tests compare native handles across loads,
 * which shows whether a load replaced the texture or left it alone. The GL queries see the texture
 * bound at that moment, so they depend on a bind or a load just before them.
 */
#include "ddd/Texture3D.hpp"
#include "support/ErrCapture.hpp"
#include "support/GlTest.hpp"

#include <SFML/Graphics/Image.hpp>

using TextureGLTest = GlTest;

namespace {

// Returns the path so that the call can stand inside loadFromFile. The name is relative, so the
// picture lands in the working directory.
std::string writePng(const char* path, unsigned width, unsigned height)
{
    const sf::Image image({width, height}, sf::Color::Magenta);
    EXPECT_TRUE(image.saveToFile(path));
    return path;
}

GLint boundWrap()
{
    GLint wrap = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrap);
    return wrap;
}

TEST_F(TextureGLTest, LoadGivesSizeAndNearestFilteringWithoutMipmaps)
{
    DDD::Texture3D texture;
    ASSERT_TRUE(texture.loadFromFile(writePng("four-by-two.png", 4, 2), GL_RGBA));
    EXPECT_EQ(texture.getSize(), sf::Vector2u(4, 2));
    DDD::Texture3D::bind(&texture);
    GLint filter = 0, width = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    EXPECT_EQ(filter, GL_NEAREST);
    EXPECT_EQ(width, 4);
    EXPECT_EQ(boundWrap(), GL_CLAMP_TO_EDGE);
}

TEST_F(TextureGLTest, ReloadReplacesAndAFailedLoadKeepsTheOldTexture)
{
    DDD::Texture3D texture;
    ASSERT_TRUE(texture.loadFromFile(writePng("first.png", 4, 2), GL_RGBA));
    // Kept before the reload, as the handle changes with it. The check below also needs the new
    // texture to get another name: a reused one would still count as a texture.
    const GLuint first = texture.getNativeHandle();
    ASSERT_TRUE(texture.loadFromFile(writePng("second.png", 8, 8), GL_RGBA));
    EXPECT_EQ(glIsTexture(first), GL_FALSE) << "the first texture was deleted";
    const GLuint second = texture.getNativeHandle();

    ErrCapture err;
    EXPECT_FALSE(texture.loadFromFile("no-such-file.png", GL_RGBA));
    EXPECT_NE(err.text(), "") << "SFML says why";
    EXPECT_EQ(texture.getNativeHandle(), second);
    EXPECT_EQ(texture.getSize(), sf::Vector2u(8, 8));
}

// The side limit is read from the PNG's header: a picture one pixel wider
// is refused in one line, before decoding, and the texture stays as it was.
TEST_F(TextureGLTest, APictureWiderThanTheLimitIsRefusedByItsHeader)
{
    DDD::Texture3D texture;
    // The limit itself is still allowed; only the next pixel, 4097, is refused.
    ASSERT_TRUE(texture.loadFromFile(writePng("widest.png", DDD::Texture3D::maxSide, 1), GL_RGBA));
    const GLuint widest = texture.getNativeHandle();

    ErrCapture err;
    EXPECT_FALSE(texture.loadFromFile(writePng("too-wide.png", DDD::Texture3D::maxSide + 1, 1), GL_RGBA));
    EXPECT_EQ(err.text(), "too-wide.png is 4097 x 1 pixels, more than the 4096 pixels a side it may have; the "
                          "texture is not loaded.\n");
    EXPECT_EQ(texture.getNativeHandle(), widest);
    EXPECT_EQ(texture.getSize(), sf::Vector2u(DDD::Texture3D::maxSide, 1));
}

TEST_F(TextureGLTest, RepeatOnlyTakesEffectOnALoadedTexture)
{
    DDD::Texture3D texture;
    texture.setRepeated(true);
    EXPECT_FALSE(texture.isRepeated());
    ASSERT_TRUE(texture.loadFromFile(writePng("plain.png", 2, 2), GL_RGBA));
    // GL gives a new texture GL_REPEAT, so clamping here shows that the load set the mode and that
    // the earlier setRepeated was not remembered.
    EXPECT_EQ(boundWrap(), GL_CLAMP_TO_EDGE);
    texture.setRepeated(true);
    EXPECT_EQ(boundWrap(), GL_REPEAT);
}

} // namespace
