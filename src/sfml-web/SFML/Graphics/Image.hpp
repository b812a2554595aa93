#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/InputStream.hpp>
#include <SFML/System/Vector2.hpp>

#include <cstdint>
#include <vector>

namespace sf {

// A picture in memory: RGBA bytes, top row first. Empty (0 x 0) until
// made or loaded; PNG is the one format it decodes.
class Image {
public:
    Image() = default;
    // `size` pixels of `color`; empty when either side is 0.
    explicit Image(Vector2u size, Color color = Color::Black);
    // A copy of `size` RGBA pixels; empty when either side is 0 or there
    // are none.
    Image(Vector2u size, const std::uint8_t* pixels);

    void resize(Vector2u size, Color color = Color::Black);
    void resize(Vector2u size, const std::uint8_t* pixels);
    // Decodes a PNG from the stream's beginning. False, with the decoder's
    // reason on sf::err(), when it is none; the image is then unchanged.
    [[nodiscard]] bool loadFromStream(InputStream& stream);

    [[nodiscard]] Vector2u getSize() const { return m_size; }
    // The bytes of `source`'s rectangle (all of it when the rectangle is
    // empty) copied to `dest`, clipped at this image's right and bottom
    // edges; with `applyAlpha`, mixed over the pixels beneath by the source's
    // alpha, as SFML 3 mixes them. False, copying nothing, when either image
    // is empty, the rectangle does not lie within the source, or `dest` lies
    // outside this image.
    [[nodiscard]] bool copy(const Image& source, Vector2u dest, const IntRect& sourceRect = {},
                            bool applyAlpha = false);
    void setPixel(Vector2u coords, Color color);
    [[nodiscard]] Color getPixel(Vector2u coords) const;
    // Null, with a line on sf::err(), for an empty image.
    [[nodiscard]] const std::uint8_t* getPixelsPtr() const;
    void flipHorizontally();

private:
    Vector2u m_size;
    std::vector<std::uint8_t> m_pixels;
};

} // namespace sf
