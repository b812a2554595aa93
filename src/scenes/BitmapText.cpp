#include "scenes/BitmapText.hpp"

namespace BitmapText {

namespace {

// A glyph's cell replaces what lies below it, its transparent pixels too
// (sf::Image::copy's applyAlpha off).
constexpr bool blendGlyphs = false;

} // namespace

void typeset(sf::Image& image, const sf::Image& font, const std::string& line)
{
    unsigned x = 0;
    unsigned y = 0;
    for (const char character : line) {
        if (character == '\n') {
            x = 0;
            y += lineHeight;
            continue;
        }
        if (character != ' ') {
            // A glyph index of -1 gives a source rectangle left of the font,
            // which the copy refuses like any cell the font does not hold:
            // the cell stays as it was.
            const int index = FontGrid::glyphIndex(character);
            const sf::IntRect cell({index * FontGrid::cellWidth, 0}, {FontGrid::cellWidth, FontGrid::cellHeight});
            static_cast<void>(image.copy(font, {x, y}, cell, blendGlyphs));
        }
        x += FontGrid::cellWidth;
    }
}

} // namespace BitmapText
