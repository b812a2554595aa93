/*
 * Draws small pictures pixel by pixel and returns each as a new Raster. The logo and the icon both
 * take their parts and colours from the badge, the font strip comes from the glyph masks, and the
 * cube texture is worked out from distances to its edges and centre. The first three start fully
 * transparent and write only the pixels they cover, while the texture sets every pixel opaque.
 */
#include "painting/PixelArt.hpp"

#include "painting/LogoBadge.hpp"
#include "painting/ShadingKit.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace tools {

Raster paintLogo()
{
    Raster logo(logoWidth, logoHeight, Rgba{0, 0, 0, 0});
    for (int y = 0; y < logoHeight; ++y) {
        for (int x = 0; x < logoWidth; ++x) {
            const char part = logoPart(x, y);
            if (part == '.')
                continue;
            const Colour c = logoColour(part, x);
            logo.at(x, y) = {static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b), 1.0f};
        }
    }
    return logo;
}

// Fits the badge to the icon's full width and centres it vertically, leaving transparent bands
// above and below. For a badge 28 wide and 16 high, a side of 56 gives a scale of 2 and a top band
// of (56 - 32) / 2 = 12 rows.
Raster paintIcon(int side)
{
    // The badge's parts span logo pixels [1, logoWidth - 1) x [1, logoHeight - 1).
    constexpr double badgeLeft = 1.0, badgeTop = 1.0;
    constexpr double badgeWidth = logoWidth - 2.0, badgeHeight = logoHeight - 2.0;
    // Each icon pixel is sampled at 8 x 8 points, which smooths edges that fall between pixels.
    constexpr int grid = 8;
    const double scale = side / badgeWidth;
    const double top = (side - badgeHeight * scale) * 0.5;
    Raster icon(side, side, Rgba{0, 0, 0, 0});
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // The alpha sum counts the covered points. With 16 of 64 covered the pixel gets alpha
            // 0.25, and its colour is divided by 16, not 64, so edges do not darken.
            Rgba sum{0, 0, 0, 0};
            for (int j = 0; j < grid; ++j) {
                for (int i = 0; i < grid; ++i) {
                    const double lx = badgeLeft + (x + (i + 0.5) / grid) / scale;
                    const double ly = badgeTop + (y + (j + 0.5) / grid - top) / scale;
                    const int column = static_cast<int>(std::floor(lx));
                    const char part = ly < badgeTop ? '.' : logoPart(column, static_cast<int>(std::floor(ly)));
                    if (part == '.')
                        continue;
                    // The colour is taken per whole logo column, so the gradient steps exactly as
                    // it does in paintLogo().
                    const Colour c = logoColour(part, column);
                    sum.r += static_cast<float>(c.r);
                    sum.g += static_cast<float>(c.g);
                    sum.b += static_cast<float>(c.b);
                    sum.a += 1.0f;
                }
            }
            // The colour is the mean of the covered points; the alpha their share.
            if (sum.a > 0.0f)
                icon.at(x, y) = {sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a / (grid * grid)};
        }
    }
    return icon;
}

Raster paintFont()
{
    Raster font(FontGrid::stripWidth, FontGrid::stripHeight, Rgba{0, 0, 0, 0});
    static const std::array<Stop, 3> face = {
        {{0.0, rgb(255, 240, 255)}, {0.5, rgb(232, 170, 255)}, {1.0, rgb(178, 60, 255)}}};
    const Rgba shadow{48 / 255.0f, 0.0f, 96 / 255.0f, 1.0f};
    for (int g = 0; g < FontGrid::glyphCount; ++g) {
        const int left = g * FontGrid::cellWidth;
        for (int y = 0; y < FontGrid::cellHeight; ++y) {
            for (int x = 0; x < FontGrid::cellWidth; ++x) {
                if (glyphInk(g, x, y)) {
                    // Row 4 of a cell gives 0.5, the position of the middle stop.
                    const Colour c = ramp(face, y / 8.0);
                    font.at(left + x, y) = {static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b),
                                            1.0f};
                } else if (glyphInk(g, x - 1, y - 1)) {
                    // The shadow is the glyph moved one pixel right and down. Ink is tested first,
                    // so the shadow never covers it, and as the mask is one pixel smaller than the
                    // cell each way, the shadow stays inside its own cell.
                    font.at(left + x, y) = shadow;
                }
            }
        }
    }
    return font;
}

Raster paintCubeTexture()
{
    constexpr int size = 64;
    Raster tex(size, size);
    const Colour frameLight = rgb(228, 160, 255), frameMid = rgb(178, 0, 255), frameDark = rgb(52, 0, 100);
    const Colour frameShade = rgb(104, 0, 180);
    const Colour fieldA = rgb(120, 0, 210), fieldB = rgb(96, 0, 178);
    const Colour inkLight = rgb(255, 226, 255), inkPink = rgb(255, 110, 210);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            Colour c;
            // Distance to the nearest side, 0 on the outermost pixels; the frame takes 0 to 3.
            const int edge = std::min(std::min(x, y), std::min(size - 1 - x, size - 1 - y));
            if (edge < 4) {
                // A bevelled frame: a dark outline, light on the top and left
                // sides, shaded on the bottom and right, a mid step inside.
                const bool topLeft = edge == x || edge == y;
                if (edge == 0)
                    c = frameDark;
                else if (edge == 3)
                    c = frameMid;
                else
                    c = topLeft ? frameLight : frameShade;
            } else {
                // A fine diagonal weave in the field, the emblem on top.
                c = (((x + y) / 4) % 2 == 0) ? fieldA : fieldB;
                // The centre lies between pixels 31 and 32, so distances are doubled to stay
                // whole: both columns give dx = 1, which keeps the emblem symmetric. Since dx and
                // dy are odd, their sum halves exactly, and one pixel's step changes diamond by 1.
                const int dx = std::abs(2 * x + 1 - size), dy = std::abs(2 * y + 1 - size);
                const int diamond = (dx + dy) / 2; // 0 at the centre
                // From outside in: a dark line at 23, a light ring at 20 to 22, tinted weave at 13
                // to 19, a pink ring at 10 to 12, plain weave at 5 to 9 and a light core. Pixel
                // (43, 31) has dx = 23 and dy = 1, so diamond is 12 and it is pink.
                if (diamond >= 20 && diamond <= 23)
                    c = diamond == 23 ? frameDark : inkLight;
                else if (diamond >= 10 && diamond <= 12)
                    c = inkPink;
                else if (diamond <= 4)
                    c = inkLight;
                else if (diamond < 20 && diamond > 12)
                    c = mix(c, frameMid, 0.35);
            }
            tex.at(x, y) = {static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b), 1.0f};
        }
    }
    return tex;
}

} // namespace tools
