#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/InputStream.hpp>
#include <SFML/System/Vector2.hpp>

#include <vector>

namespace sf {

// A picture in memory: RGBA bytes, top row first. Empty (0 x 0) until
// created or loaded; PNG is the one format it decodes.
class Image {
public:
    // `width` x `height` pixels of `color`; empty when either is 0.
    void create(unsigned int width, unsigned int height, const Color& color = Color(0, 0, 0));
    // A copy of width x height RGBA pixels; empty when either is 0 or there
    // are none.
    void create(unsigned int width, unsigned int height, const Uint8* pixels);
    // Decodes a PNG from the stream's beginning. False, with the decoder's
    // reason on sf::err(), when it is none; the image is then empty.
    bool loadFromStream(InputStream& stream);

    Vector2u getSize() const { return m_size; }
    // The bytes of `source`'s rectangle (all of it when the rectangle is
    // empty) copied to (destX, destY), clipped at this image's right and
    // bottom edges; with `applyAlpha`, mixed over the pixels beneath by the
    // source's alpha, as SFML 2.5 mixes them.
    void copy(const Image& source, unsigned int destX, unsigned int destY, const IntRect& sourceRect = IntRect(),
              bool applyAlpha = false);
    Color getPixel(unsigned int x, unsigned int y) const;
    // Null, with a line on sf::err(), for an empty image.
    const Uint8* getPixelsPtr() const;
    void flipHorizontally();

private:
    Vector2u m_size;
    std::vector<Uint8> m_pixels;
};

} // namespace sf
