#pragma once

// The logo's badge: "ZOLKE" in 4 x 8 pixel letters on a rounded, rimmed
// plate, one part per pixel, and the colour of each part. The pixel-art
// logo draws it one pixel per part; the logo picture enlarges it, with the
// walls the relief gives it.

#include "painting/PixelArt.hpp"
#include "painting/ShadingKit.hpp"

namespace tools {

// The part at logo pixel (x, y): '.' is transparent (also outside the
// logoWidth x logoHeight badge), '-' the rim, 'o' the plate, '#' a letter.
char logoPart(int x, int y);

// The colour of a part of the logo in column x. Lightness is height in the
// relief, and the eye looks down from only about 6.4 units above the plate:
// the letters stand 3 units tall, low enough that their tops still face the
// eye, on a plate of 1.2 inside a rim of 2. Letters run from violet to hot
// pink across the word, all at one lightness, so they stand equally tall;
// green stays empty so each colour is as vivid as its lightness allows.
Colour logoColour(char part, int x);

} // namespace tools
