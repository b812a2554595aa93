#pragma once

// The bitmap font's glyphs: one mask per character of FontGrid::alphabet, in
// its order, which is also the order of the cells in the font strip the show
// reads (facts/FontGrid.hpp).

#include "facts/FontGrid.hpp"

namespace tools {

// A pixel narrower and shorter than a cell, for the glyph's drop shadow.
constexpr int glyphMaskWidth = FontGrid::cellWidth - 1;
constexpr int glyphMaskHeight = FontGrid::cellHeight - 1;

// Whether pixel (x, y) of glyph number `glyph` is ink; false outside the
// glyph's glyphMaskWidth x glyphMaskHeight pixels.
bool glyphInk(int glyph, int x, int y);

} // namespace tools
