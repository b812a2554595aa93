/*
 * Turns an image file into a GL texture and keeps its name, size and wrapping. Loading runs from
 * the header check through decoding to the upload, and touches the members only after both checks
 * have passed. Loading and changing the wrapping both leave this texture bound on the active unit.
 */
#include "ddd/Texture3D.hpp"

#include "ddd/FileInput.hpp"
#include "ddd/PngHeader.hpp"

#include <SFML/Graphics/Image.hpp>

#include <limits>

namespace DDD {

namespace {

GLint wrapMode(bool repeated)
{
    return repeated ? GL_REPEAT : GL_CLAMP_TO_EDGE;
}

} // namespace

Texture3D::~Texture3D()
{
    if (m_name != 0)
        glDeleteTextures(1, &m_name);
}

bool Texture3D::loadFromFile(const std::filesystem::path& path, GLint internalFormat)
{
    if (!pngWithinLimit(path, {maxSide, std::numeric_limits<std::size_t>::max()}, "the texture is not loaded"))
        return false;
    sf::Image image;
    if (!loadImage(image, path))
        return false;

    // Nothing below returns false, so the old texture is given up only once the new image is
    // decoded.
    m_internalFormat = internalFormat;
    if (m_name != 0)
        glDeleteTextures(1, &m_name);
    glGenTextures(1, &m_name);
    glBindTexture(GL_TEXTURE_2D, m_name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // The new GL name starts with default wrapping, so the remembered choice is applied again on a
    // reload.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrapMode(m_repeated));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrapMode(m_repeated));
    const sf::Vector2u size = image.getSize();
    glTexImage2D(GL_TEXTURE_2D, 0, m_internalFormat, static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y), 0,
                 GL_RGBA, GL_UNSIGNED_BYTE, image.getPixelsPtr());
    m_size = size;
    return true;
}

void Texture3D::setRepeated(bool repeated)
{
    // Without a texture the request is dropped, not kept for a later load.
    if (m_name == 0)
        return;
    m_repeated = repeated;
    glBindTexture(GL_TEXTURE_2D, m_name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrapMode(repeated));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrapMode(repeated));
}

void Texture3D::bind(const Texture3D* texture)
{
    glBindTexture(GL_TEXTURE_2D, texture != nullptr ? texture->m_name : 0);
}

} // namespace DDD
