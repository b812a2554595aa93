#pragma once

// The pixel art the show reads directly, each picture drawn pixel by pixel
// at its final size: the logo relief, the bitmap font strip and the cube
// texture.

#include "common/Raster.hpp"
#include "painting/FontGlyphs.hpp"

namespace tools {

constexpr int logoWidth = 30;
constexpr int logoHeight = 18;

// "ZOLKE" as pixel art, logoWidth x logoHeight: vivid letters of one
// lightness on a low, dark, rimmed, rounded badge, transparent around it. As
// a relief the letters stand 3 units tall on a plate of 1.2, the whole badge
// sized for the logo scene's close, circling eye.
Raster paintLogo();

// The program's icon at `side` x `side` pixels: the logo's badge, without
// its transparent margin, centred on a transparent square, each pixel the
// mean of an 8 x 8 grid of points over it.
Raster paintIcon(int side);

// The font strip of facts/FontGrid.hpp: a cell per character, transparent
// around the strokes.
Raster paintFont();

// The cube texture: 64 x 64, bevelled frame around a diamond emblem; crisp
// under nearest filtering and seamless when repeated.
Raster paintCubeTexture();

} // namespace tools
