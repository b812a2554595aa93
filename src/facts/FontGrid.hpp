#pragma once

// The bitmap font's grid, read by the show's typesetting (scenes/BitmapText)
// and by the painter that draws the font strip (tools/painting) alike: one
// row of glyph cells, the glyph of alphabet character i in the cell at
// (cellWidth * i, 0). No GL, no SFML.

#include <string_view>

namespace FontGrid {

constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789:.-?";
constexpr int glyphCount = static_cast<int>(alphabet.size());
constexpr int cellWidth = 9;
constexpr int cellHeight = 10;
// The whole strip of cells.
constexpr int stripWidth = cellWidth * glyphCount;
constexpr int stripHeight = cellHeight;

// Position of `character` in the alphabet, or -1 when it has no glyph.
constexpr int glyphIndex(char character)
{
    const std::size_t found = alphabet.find(character);
    return found == std::string_view::npos ? -1 : static_cast<int>(found);
}

} // namespace FontGrid
