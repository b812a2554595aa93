#pragma once

// The 16:9 source pictures that the square encoder turns into SQU files:
// whole scenes shaded per point of the 1920 x 1080 canvas with the shading
// kit, so they can be painted at any size.

#include "common/Raster.hpp"

namespace tools {

// Opening picture: a striped synthwave sun over two mountain ranges and a
// glowing perspective grid, under a starry violet sky. Any size (16:9 meant).
Raster paintOpening(int width, int height);

// The morph's first picture: a banded violet planet with a tilted ring and a
// small moon over a nebula.
Raster paintPlanet(int width, int height);

// The morph's second picture: the logo's badge, enlarged, with the walls of
// its relief under the letters, on a dark glowing ground.
Raster paintLogoPicture(int width, int height);

} // namespace tools
