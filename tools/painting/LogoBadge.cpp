#include "painting/LogoBadge.hpp"

#include <algorithm>
#include <array>
#include <cstddef>

namespace tools {

namespace {

// The badge row by row, in the parts logoPart() names. The relief makes each
// pixel a 0.5-unit column ten times its lightness high, and the logo scene's
// eye comes within about seven units of the relief's centre (at a 40-degree
// elevation, about 6.4 units up) while it circles, so the badge is cut to a
// circle of that radius: any narrower and it shrinks to a speck when the eye
// drifts away, any wider and its ends leave the picture as they swing past
// the eye. The transparent margin gives the badge's outer edge its walls.
// clang-format off
constexpr std::array<const char*, logoHeight> logoRows = {
    "..............................",
    "....----------------------....",
    "...-oooooooooooooooooooooo-...",
    "...-oooooooooooooooooooooo-...",
    "..-oooooooooooooooooooooooo-..",
    "..-####oo##oo#oooo#oo#o####-..",
    "..-ooo#o#oo#o#oooo#oo#o#ooo-..",
    ".-ooo##o#oo#o#oooo#o#oo#oooo-.",
    ".-ooo#oo#oo#o#oooo##ooo###oo-.",
    ".-oo#ooo#oo#o#oooo##ooo#oooo-.",
    ".-o##ooo#oo#o#oooo#o#oo#oooo-.",
    "..-#oooo#oo#o#oooo#oo#o#ooo-..",
    "..-####oo##oo####o#oo#o####-..",
    "..-oooooooooooooooooooooooo-..",
    "...-oooooooooooooooooooooo-...",
    "...-oooooooooooooooooooooo-...",
    "....----------------------....",
    "..............................",
};
// clang-format on

} // namespace

char logoPart(int x, int y)
{
    if (x < 0 || y < 0 || x >= logoWidth || y >= logoHeight)
        return '.';
    return logoRows[static_cast<std::size_t>(y)][x];
}

Colour logoColour(char part, int x)
{
    constexpr double letter = 0.3, rim = 0.2, plate = 0.12;
    const auto atLightness = [](const Colour& c, double lightness) {
        return scale(c, 2.0 * lightness / std::max(c.r, c.b));
    };
    switch (part) {
    case '#': return atLightness(mix(rgb(152, 0, 255), rgb(255, 0, 190), x / (logoWidth - 1.0)), letter);
    case '-': return atLightness(rgb(152, 0, 255), rim);
    case 'o': return atLightness(rgb(120, 0, 255), plate);
    default: return {0.0, 0.0, 0.0};
    }
}

} // namespace tools
