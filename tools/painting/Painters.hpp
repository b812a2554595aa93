#pragma once

// The painters: every picture of the show drawn by code. The source pictures
// (fed to the square encoder) are full 16:9 scenes; the logo, the font strip
// and the cube texture are pixel art the show reads directly.
//
// Palette: the violets of the tile field, (152, 0, 255) to (214, 127, 255),
// with deep indigo shadows and hot pink and gold highlights.

#include "common/Raster.hpp"

#include <string>

namespace tools {

// The glyph order of the bitmap font, one 9 x 10 cell per character.
constexpr const char* fontAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789:.-?";
constexpr int fontCellWidth = 9;
constexpr int fontCellHeight = 10;
constexpr int fontGlyphCount = 40;

constexpr int logoWidth = 30;
constexpr int logoHeight = 18;

// Opening picture: a striped synthwave sun over two mountain ranges and a
// glowing perspective grid, under a starry violet sky. Any size (16:9 meant).
Raster paintOpening(int width, int height);

// The morph's first picture: a banded violet planet with a tilted ring and a
// small moon over a nebula.
Raster paintPlanet(int width, int height);

// The morph's second picture: the logo's badge, enlarged, with the walls of
// its relief under the letters, on a dark glowing ground.
Raster paintLogoPicture(int width, int height);

// "ZOLKE" as pixel art, logoWidth x logoHeight: vivid letters of one
// lightness on a low, dark, rimmed, rounded badge, transparent around it. As
// a relief the letters stand 3 units tall on a plate of 1.2, the whole badge
// sized for the logo scene's close, circling eye.
Raster paintLogo();

// The font strip: fontGlyphCount cells of fontCellWidth x fontCellHeight in
// the order of fontAlphabet, transparent around the strokes.
Raster paintFont();

// The cube texture: 64 x 64, bevelled frame around a diamond emblem; crisp
// under nearest filtering and seamless when repeated.
Raster paintCubeTexture();

// Paints by name ("opening", "planet", "logo-picture", "logo", "font",
// "texture"); width and height apply to the three pictures only. Throws
// std::invalid_argument for an unknown name.
Raster paintByName(const std::string& name, int width, int height);

} // namespace tools
