#pragma once

// The bitmap font's glyphs: one 8 x 9 pixel mask per character, in the order
// of fontAlphabet, which is also the order of the cells in the font strip
// the show reads.

namespace tools {

constexpr const char* fontAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789:.-?";
constexpr int fontGlyphCount = 40;
constexpr int glyphMaskWidth = 8;
constexpr int glyphMaskHeight = 9;

// Whether pixel (x, y) of glyph number `glyph` is ink; false outside the
// glyph's glyphMaskWidth x glyphMaskHeight pixels.
bool glyphInk(int glyph, int x, int y);

} // namespace tools
