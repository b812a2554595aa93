#pragma once

#include <SFML/Graphics/Image.hpp>

#include <string>

// A fixed-cell bitmap font: one row of 40 glyph cells of 9 x 10 pixels, the
// glyph of alphabet character i at (9 * i, 0). Characters advance 9 pixels,
// lines 12; there is no lower case, kerning or scaling.
namespace BitmapText {

constexpr const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789:.-?";
constexpr unsigned glyphWidth = 9;
constexpr unsigned glyphHeight = 10;
constexpr unsigned lineHeight = 12;

// Position of `character` in the alphabet, or -1 when it has no glyph.
int glyphIndex(char character);

// Sets `line` into `image` from its top-left corner: a line feed goes back to
// column 0, 12 pixels lower; a space, a character without a glyph, or a glyph
// cell that `font` does not wholly contain leaves its cell untouched. Glyph
// pixels are copied as they are, alpha included, and cut off at the image's
// right and bottom edges.
void typeset(sf::Image& image, const sf::Image& font, const std::string& line);

} // namespace BitmapText
