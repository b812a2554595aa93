#pragma once

#include "facts/FontGrid.hpp"

#include <SFML/Graphics/Image.hpp>

#include <string>

// Text set in the fixed-cell bitmap font of facts/FontGrid.hpp: characters
// advance one cell, lines 12 pixels; there is no lower case, kerning or
// scaling.
namespace BitmapText {

constexpr unsigned lineHeight = 12;

// Sets `line` into `image` from its top-left corner: a line feed goes back to
// column 0, lineHeight pixels lower; a space, a character without a glyph, or a glyph
// cell that `font` does not wholly contain leaves its cell untouched. Glyph
// pixels are copied as they are, alpha included, and cut off at the image's
// right and bottom edges.
void typeset(sf::Image& image, const sf::Image& font, const std::string& line);

} // namespace BitmapText
