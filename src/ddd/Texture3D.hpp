#pragma once

#include <glad/gl.h>

#include <SFML/System/Vector2.hpp>

#include <filesystem>

namespace DDD {

// A 2D GL texture made from an image file, with nearest filtering and no
// mipmaps. A failed load leaves the texture exactly as it was.
class Texture3D {
public:
    Texture3D() = default;
    ~Texture3D();
    Texture3D(const Texture3D&) = delete;
    Texture3D& operator=(const Texture3D&) = delete;

    // Largest side accepted. The show's one texture covers a cube a few
    // hundred screen pixels across, sampled without mipmaps: more texels
    // than this only alias, and a 4096 x 4096 picture (64 MB to decode and
    // to upload) still loads in about a second on a software renderer.
    static constexpr unsigned maxSide = 4096;

    // False when the image cannot be read (said on sf::err(), naming it) or
    // its PNG header states more than maxSide pixels a side (said in one
    // line on sf::err(), before anything is decoded).
    bool loadFromFile(const std::filesystem::path& path, GLint internalFormat);
    // Repeat or clamp in both directions; no effect before the first load.
    void setRepeated(bool repeated);

    // Binds to GL_TEXTURE_2D of the active unit, or unbinds for null.
    static void bind(const Texture3D* texture);

    sf::Vector2u getSize() const { return m_size; }
    bool isRepeated() const { return m_repeated; }
    GLuint getNativeHandle() const { return m_name; }

private:
    GLuint m_name = 0;
    GLint m_internalFormat = GL_RGBA;
    bool m_repeated = false;
    sf::Vector2u m_size;
};

} // namespace DDD
