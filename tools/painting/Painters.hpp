#pragma once

// The painters: every picture of the show drawn by code, in the violet
// palette of the tile field, (152, 0, 255) to (214, 127, 255), with deep
// indigo shadows and hot pink and gold highlights.
//
// How the pieces fit:
//  - Scenery: the full 16:9 scenes fed to the square encoder, shaded point
//    by point with the ShadingKit (colours, ramps, noise, stars and the loop
//    over the canvas).
//  - PixelArt: the logo, the font strip and the cube texture, which the show
//    reads directly. The font's glyphs are data of their own (FontGlyphs);
//    the logo's badge (LogoBadge) also gives the scenery its logo picture,
//    enlarged.
//  - paintByName() picks any of them for the `paint` tool.

#include "painting/PixelArt.hpp"
#include "painting/Scenery.hpp"

#include <string>

namespace tools {

// Paints by name ("opening", "planet", "logo-picture", "logo", "font",
// "texture"); width and height apply to the three pictures only. Throws
// std::invalid_argument for an unknown name.
Raster paintByName(const std::string& name, int width, int height);

} // namespace tools
