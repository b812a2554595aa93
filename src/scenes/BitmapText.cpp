#include "scenes/BitmapText.hpp"

#include "ddd/Sfml3.hpp"

#include <cstring>

namespace BitmapText {

int glyphIndex(char character)
{
    if (character == '\0')
        return -1;
    const char* found = std::strchr(alphabet, character);
    return found != nullptr ? static_cast<int>(found - alphabet) : -1;
}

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
            // which the copy refuses like any cell the font does not hold.
            const int index = glyphIndex(character);
            const sf::IntRect cell(index * static_cast<int>(glyphWidth), 0, glyphWidth, glyphHeight);
            sf3::copy(image, font, {x, y}, cell, false);
        }
        x += glyphWidth;
    }
}

} // namespace BitmapText
