#include "painting/Painters.hpp"

#include "common/SeededRandom.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace tools {

namespace {

constexpr double pi = 3.14159265358979323846;

struct Colour {
    double r, g, b;
};

Colour rgb(int r, int g, int b)
{
    return {r / 255.0, g / 255.0, b / 255.0};
}

Colour mix(const Colour& a, const Colour& b, double t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Colour add(const Colour& a, const Colour& b, double k)
{
    return {a.r + b.r * k, a.g + b.g * k, a.b + b.b * k};
}

Colour scale(const Colour& a, double k)
{
    return {a.r * k, a.g * k, a.b * k};
}

double clamp01(double v)
{
    return v < 0.0 ? 0.0 : (v > 1.0 ? 1.0 : v);
}

double smoothstep(double e0, double e1, double x)
{
    const double t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3.0 - 2.0 * t);
}

double fract(double v)
{
    return v - std::floor(v);
}

// Piecewise-linear colour ramp over stops sorted by position.
struct Stop {
    double at;
    Colour colour;
};

template <std::size_t N>
Colour ramp(const std::array<Stop, N>& stops, double t)
{
    if (t <= stops[0].at)
        return stops[0].colour;
    for (std::size_t i = 1; i < N; ++i) {
        if (t <= stops[i].at)
            return mix(stops[i - 1].colour, stops[i].colour, (t - stops[i - 1].at) / (stops[i].at - stops[i - 1].at));
    }
    return stops[N - 1].colour;
}

// Hash of integer lattice points to [0, 1); value noise and fractal sums on it.
double hash2(int x, int y, std::uint64_t seed)
{
    const std::uint64_t h = deriveSeed(seed, static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)),
                                       static_cast<std::uint64_t>(static_cast<std::uint32_t>(y)));
    return static_cast<double>(h >> 11) * (1.0 / 9007199254740992.0);
}

double valueNoise(double x, double y, std::uint64_t seed)
{
    const int ix = static_cast<int>(std::floor(x));
    const int iy = static_cast<int>(std::floor(y));
    const double fx = x - ix, fy = y - iy;
    const double ux = fx * fx * (3.0 - 2.0 * fx), uy = fy * fy * (3.0 - 2.0 * fy);
    const double a = hash2(ix, iy, seed), b = hash2(ix + 1, iy, seed);
    const double c = hash2(ix, iy + 1, seed), d = hash2(ix + 1, iy + 1, seed);
    return (a + (b - a) * ux) + ((c + (d - c) * ux) - (a + (b - a) * ux)) * uy;
}

double fbm(double x, double y, std::uint64_t seed, int octaves)
{
    double sum = 0.0, amplitude = 0.5, norm = 0.0;
    for (int i = 0; i < octaves; ++i) {
        sum += amplitude * valueNoise(x, y, seed + static_cast<std::uint64_t>(i) * 7919u);
        norm += amplitude;
        amplitude *= 0.5;
        x *= 2.03;
        y *= 2.03;
    }
    return sum / norm;
}

// Ridged one-dimensional fractal for mountain skylines, in 0..1.
double ridge(double x, std::uint64_t seed)
{
    double sum = 0.0, amplitude = 0.5, norm = 0.0;
    for (int i = 0; i < 6; ++i) {
        const double n = valueNoise(x, 0.5, seed + static_cast<std::uint64_t>(i) * 104729u);
        sum += amplitude * (1.0 - std::abs(n * 2.0 - 1.0));
        norm += amplitude;
        amplitude *= 0.5;
        x *= 2.1;
    }
    return sum / norm;
}

// Stars on a jittered lattice: returns added brightness at canvas point (u, v).
double starField(double u, double v, double cell, double density, std::uint64_t seed)
{
    const int cx = static_cast<int>(std::floor(u / cell));
    const int cy = static_cast<int>(std::floor(v / cell));
    double light = 0.0;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int gx = cx + dx, gy = cy + dy;
            if (hash2(gx, gy, seed) > density)
                continue;
            const double sx = (gx + hash2(gx, gy, seed + 1)) * cell;
            const double sy = (gy + hash2(gx, gy, seed + 2)) * cell;
            const double size = 1.0 + 2.6 * std::pow(hash2(gx, gy, seed + 3), 3.0);
            const double d = std::hypot(u - sx, v - sy);
            light += (0.35 + 0.65 * hash2(gx, gy, seed + 4)) * std::exp(-(d * d) / (size * size));
        }
    }
    return light;
}

// Runs shade(u, v) for every pixel with (u, v) the pixel centre in 1920 x 1080
// canvas units, averaging a 2 x 2 grid of samples for smooth edges.
template <typename Shade>
Raster paintCanvas(int width, int height, Shade&& shade)
{
    if (width < 1 || height < 1 || width > 16384 || height > 16384)
        throw std::invalid_argument("a picture size must lie between 1x1 and 16384x16384");
    Raster out(width, height);
    const double sx = 1920.0 / width;
    const double sy = 1080.0 / height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Colour sum{0, 0, 0};
            for (int j = 0; j < 2; ++j) {
                for (int i = 0; i < 2; ++i) {
                    const Colour c = shade((x + 0.25 + 0.5 * i) * sx, (y + 0.25 + 0.5 * j) * sy);
                    sum = add(sum, c, 0.25);
                }
            }
            out.at(x, y) = {static_cast<float>(clamp01(sum.r)), static_cast<float>(clamp01(sum.g)),
                            static_cast<float>(clamp01(sum.b)), 1.0f};
        }
    }
    return out;
}

// The logo: "ZOLKE" in 4 x 8 pixel letters standing on a rounded badge with a
// raised rim. '.' is transparent, '-' the rim, 'o' the plate, '#' a letter.
// The relief makes each pixel a 0.5-unit column ten times its lightness
// high, and the logo scene's eye comes within about seven units of the
// relief's centre (at a 40-degree elevation, about 6.4 units up) while it
// circles, so the badge is cut to a circle of that radius: any narrower and
// it shrinks to a speck when the eye drifts away, any wider and its ends
// leave the picture as they swing past the eye. The transparent margin gives
// the badge's outer edge its walls.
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

char logoPart(int x, int y)
{
    if (x < 0 || y < 0 || x >= logoWidth || y >= logoHeight)
        return '.';
    return logoRows[static_cast<std::size_t>(y)][x];
}

// The colour of a part of the logo in column x. Lightness is height in the
// relief, and the eye looks down from only about 6.4 units above the plate:
// the letters stand 3 units tall, low enough that their tops still face the
// eye, on a plate of 1.2 inside a rim of 2. Letters run from violet to hot
// pink across the word, all at one lightness, so they stand equally tall;
// green stays empty so each colour is as vivid as its lightness allows.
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

// The font.

// Each glyph is 8 x 9 pixels, '#' for ink; column 8 and row 9 of the 9 x 10
// cell stay free for the drop shadow and the spacing.
constexpr int glyphRows = 9;
constexpr std::array<const char*, fontGlyphCount* glyphRows> glyphs = {
    // A
    ".######.",
    "##....##",
    "##....##",
    "##....##",
    "########",
    "##....##",
    "##....##",
    "##....##",
    "##....##",
    // B
    "#######.",
    "##....##",
    "##....##",
    "##....##",
    "#######.",
    "##....##",
    "##....##",
    "##....##",
    "#######.",
    // C
    ".######.",
    "##....##",
    "##......",
    "##......",
    "##......",
    "##......",
    "##......",
    "##....##",
    ".######.",
    // D
    "######..",
    "##...##.",
    "##....##",
    "##....##",
    "##....##",
    "##....##",
    "##....##",
    "##...##.",
    "######..",
    // E
    "########",
    "##......",
    "##......",
    "##......",
    "######..",
    "##......",
    "##......",
    "##......",
    "########",
    // F
    "########",
    "##......",
    "##......",
    "##......",
    "######..",
    "##......",
    "##......",
    "##......",
    "##......",
    // G
    ".######.",
    "##....##",
    "##......",
    "##......",
    "##..####",
    "##....##",
    "##....##",
    "##....##",
    ".######.",
    // H
    "##....##",
    "##....##",
    "##....##",
    "##....##",
    "########",
    "##....##",
    "##....##",
    "##....##",
    "##....##",
    // I
    ".######.",
    "...##...",
    "...##...",
    "...##...",
    "...##...",
    "...##...",
    "...##...",
    "...##...",
    ".######.",
    // J
    "....####",
    "......##",
    "......##",
    "......##",
    "......##",
    "......##",
    "##....##",
    "##....##",
    ".######.",
    // K
    "##....##",
    "##...##.",
    "##..##..",
    "##.##...",
    "####....",
    "##.##...",
    "##..##..",
    "##...##.",
    "##....##",
    // L
    "##......",
    "##......",
    "##......",
    "##......",
    "##......",
    "##......",
    "##......",
    "##......",
    "########",
    // M
    "##....##",
    "###..###",
    "########",
    "##.##.##",
    "##.##.##",
    "##....##",
    "##....##",
    "##....##",
    "##....##",
    // N
    "##....##",
    "###...##",
    "####..##",
    "##.##.##",
    "##..####",
    "##...###",
    "##....##",
    "##....##",
    "##....##",
    // O
    ".######.",
    "##....##",
    "##....##",
    "##....##",
    "##....##",
    "##....##",
    "##....##",
    "##....##",
    ".######.",
    // P
    "#######.",
    "##....##",
    "##....##",
    "##....##",
    "#######.",
    "##......",
    "##......",
    "##......",
    "##......",
    // Q
    ".######.",
    "##....##",
    "##....##",
    "##....##",
    "##....##",
    "##.##.##",
    "##..###.",
    "##...##.",
    ".####.##",
    // R
    "#######.",
    "##....##",
    "##....##",
    "##....##",
    "#######.",
    "##.##...",
    "##..##..",
    "##...##.",
    "##....##",
    // S
    ".######.",
    "##....##",
    "##......",
    "##......",
    ".######.",
    "......##",
    "......##",
    "##....##",
    ".######.",
    // T
    "########",
    "...##...",
    "...##...",
    "...##...",
    "...##...",
    "...##...",
    "...##...",
    "...##...",
    "...##...",
    // U
    "##....##",
    "##....##",
    "##....##",
    "##....##",
    "##....##",
    "##....##",
    "##....##",
    "##....##",
    ".######.",
    // V
    "##....##",
    "##....##",
    "##....##",
    "##....##",
    "##....##",
    ".##..##.",
    ".##..##.",
    "..####..",
    "...##...",
    // W
    "##....##",
    "##....##",
    "##....##",
    "##....##",
    "##.##.##",
    "##.##.##",
    "########",
    "###..###",
    "##....##",
    // X
    "##....##",
    "##....##",
    ".##..##.",
    "..####..",
    "...##...",
    "..####..",
    ".##..##.",
    "##....##",
    "##....##",
    // Y
    "##....##",
    "##....##",
    ".##..##.",
    "..####..",
    "...##...",
    "...##...",
    "...##...",
    "...##...",
    "...##...",
    // Z
    "########",
    "......##",
    ".....##.",
    "....##..",
    "...##...",
    "..##....",
    ".##.....",
    "##......",
    "########",
    // 0
    ".######.",
    "##....##",
    "##...###",
    "##..####",
    "##.##.##",
    "####..##",
    "###...##",
    "##....##",
    ".######.",
    // 1
    "...##...",
    "..###...",
    ".####...",
    "...##...",
    "...##...",
    "...##...",
    "...##...",
    "...##...",
    ".######.",
    // 2
    ".######.",
    "##....##",
    "......##",
    ".....##.",
    "...###..",
    "..##....",
    ".##.....",
    "##......",
    "########",
    // 3
    ".######.",
    "##....##",
    "......##",
    "......##",
    "..#####.",
    "......##",
    "......##",
    "##....##",
    ".######.",
    // 4
    "....###.",
    "...####.",
    "..##.##.",
    ".##..##.",
    "##...##.",
    "########",
    ".....##.",
    ".....##.",
    ".....##.",
    // 5
    "########",
    "##......",
    "##......",
    "#######.",
    "......##",
    "......##",
    "......##",
    "##....##",
    ".######.",
    // 6
    ".######.",
    "##....##",
    "##......",
    "##......",
    "#######.",
    "##....##",
    "##....##",
    "##....##",
    ".######.",
    // 7
    "########",
    "......##",
    ".....##.",
    "....##..",
    "...##...",
    "...##...",
    "...##...",
    "...##...",
    "...##...",
    // 8
    ".######.",
    "##....##",
    "##....##",
    "##....##",
    ".######.",
    "##....##",
    "##....##",
    "##....##",
    ".######.",
    // 9
    ".######.",
    "##....##",
    "##....##",
    "##....##",
    ".#######",
    "......##",
    "......##",
    "##....##",
    ".######.",
    // :
    "........",
    "...##...",
    "...##...",
    "........",
    "........",
    "........",
    "...##...",
    "...##...",
    "........",
    // .
    "........",
    "........",
    "........",
    "........",
    "........",
    "........",
    "........",
    "...##...",
    "...##...",
    // -
    "........",
    "........",
    "........",
    "........",
    ".######.",
    "........",
    "........",
    "........",
    "........",
    // ?
    ".######.",
    "##....##",
    "......##",
    ".....##.",
    "...###..",
    "...##...",
    "........",
    "...##...",
    "...##...",
};

bool glyphInk(int glyph, int x, int y)
{
    if (x < 0 || x >= 8 || y < 0 || y >= glyphRows)
        return false;
    return glyphs[static_cast<std::size_t>(glyph * glyphRows + y)][x] == '#';
}

} // namespace

Raster paintOpening(int width, int height)
{
    constexpr double horizon = 700.0;
    constexpr double sunX = 960.0, sunY = 585.0, sunRadius = 330.0;
    static const std::array<Stop, 5> sky = {{{0.0, rgb(8, 3, 30)},
                                             {0.35, rgb(34, 8, 80)},
                                             {0.62, rgb(92, 18, 150)},
                                             {0.86, rgb(178, 40, 170)},
                                             {1.0, rgb(255, 96, 150)}}};
    static const std::array<Stop, 3> sunRamp = {
        {{0.0, rgb(255, 238, 130)}, {0.5, rgb(255, 140, 120)}, {1.0, rgb(240, 40, 170)}}};

    // Skylines: a far, paler range and a near, dark one, both dipping around the sun.
    auto skyline = [](double u, double height, double frequency, std::uint64_t seed, double dip) {
        const double valley = 1.0 - dip * std::exp(-std::pow((u - 960.0) / 260.0, 2.0));
        return horizon - height * valley * std::pow(ridge(u / frequency, seed), 1.6);
    };

    return paintCanvas(width, height, [&](double u, double v) {
        Colour c;
        if (v < horizon) {
            c = ramp(sky, v / horizon);
            // Haze bands and stars, fewer near the glowing horizon.
            c = add(c, rgb(120, 40, 200), 0.12 * fbm(u / 380.0, v / 90.0, 11, 4) * smoothstep(200.0, 600.0, v));
            c = add(c, rgb(235, 220, 255), 0.9 * starField(u, v, 34.0, 0.35, 7) * (1.0 - smoothstep(250.0, 560.0, v)));

            // The sun, with its glow and the classic slits in its lower half.
            const double d = std::hypot(u - sunX, v - sunY);
            c = add(c, rgb(255, 70, 170), 0.55 * std::exp(-std::max(0.0, d - sunRadius) / 110.0));
            if (d < sunRadius) {
                const double t = (v - (sunY - sunRadius)) / (2.0 * sunRadius);
                const double slitStart = sunY - 0.15 * sunRadius;
                bool slit = false;
                if (v > slitStart) {
                    const double k = (v - slitStart) / (sunRadius * 0.9);
                    const double period = 46.0;
                    const double phase = fract((v - slitStart) / period);
                    slit = phase < 0.12 + 0.45 * k;
                }
                const Colour sun = ramp(sunRamp, t);
                const double edge = smoothstep(sunRadius, sunRadius - 2.0, d);
                if (!slit)
                    c = mix(c, sun, edge);
            }

            // Far range: violet, lit on its ridges by the sun.
            const double far = skyline(u, 250.0, 260.0, 21, 0.55);
            if (v > far) {
                const double depth = (v - far) / std::max(1.0, horizon - far);
                Colour rock = mix(rgb(120, 36, 170), rgb(58, 12, 110), smoothstep(0.0, 0.6, depth));
                rock = add(rock, rgb(255, 120, 200), 0.55 * std::exp(-(v - far) / 5.0));
                c = rock;
            }
            // Near range: dark indigo with a violet rim.
            const double nearLine = skyline(u, 170.0, 170.0, 33, 0.9);
            if (v > nearLine) {
                const double depth = (v - nearLine) / std::max(1.0, horizon - nearLine);
                Colour rock = mix(rgb(44, 6, 84), rgb(20, 2, 44), smoothstep(0.0, 0.8, depth));
                rock = add(rock, rgb(178, 60, 255), 0.9 * std::exp(-(v - nearLine) / 3.5));
                c = rock;
            }
        } else {
            // The ground: a dark plane with a glowing grid in perspective.
            const double below = v - horizon;
            c = mix(rgb(40, 4, 70), rgb(10, 0, 26), smoothstep(0.0, 380.0, below));
            const double z = 9000.0 / (below + 1.0);
            const double rowIndex = std::round(z / 40.0 - 0.5) + 0.5;
            const double rowLine = horizon + 9000.0 / (rowIndex * 40.0) - 1.0;
            const double rowDistance = std::abs(v - rowLine);
            const double column = (u - 960.0) * z / 9000.0 * 7.0;
            const double columnDistance = std::abs(column - std::round(column)) * 9000.0 / (z * 7.0);
            const double fade = smoothstep(0.0, 120.0, below);
            const double widthPx = 1.2 + 2.2 * below / 380.0;
            const double line = std::max(std::exp(-std::pow(rowDistance / widthPx, 2.0)),
                                         std::exp(-std::pow(columnDistance / widthPx, 2.0)));
            c = add(c, rgb(214, 127, 255), 0.95 * line * (0.35 + 0.65 * fade));
            c = add(c, rgb(152, 0, 255), 0.35 * std::exp(-below / 40.0));
            // The sun's reflection on the plane.
            c = add(c, rgb(255, 90, 170),
                    0.35 * std::exp(-std::pow((u - sunX) / 180.0, 2.0)) * std::exp(-below / 160.0));
        }
        return c;
    });
}

Raster paintPlanet(int width, int height)
{
    constexpr double px = 1060.0, py = 560.0, radius = 300.0;
    constexpr double tilt = -0.32; // ring tilt, radians
    constexpr double flatten = 0.26;
    const double ct = std::cos(tilt), st = std::sin(tilt);
    static const std::array<Stop, 5> bands = {{{0.0, rgb(70, 10, 150)},
                                               {0.3, rgb(152, 0, 255)},
                                               {0.5, rgb(214, 127, 255)},
                                               {0.7, rgb(178, 0, 255)},
                                               {1.0, rgb(96, 20, 190)}}};

    // Ring coordinates: (ringX, ringY) in the ring's plane, unflattened.
    auto ringRadius = [&](double u, double v, double& along) {
        const double dx = u - px, dy = v - py;
        const double rx = dx * ct + dy * st;
        const double ry = (-dx * st + dy * ct) / flatten;
        along = ry;
        return std::hypot(rx, ry);
    };
    auto ringColour = [](double r, double& alpha) {
        alpha = 0.0;
        if (r < 390.0 || r > 600.0)
            return Colour{0, 0, 0};
        const double t = (r - 390.0) / 210.0;
        alpha = 0.85 * smoothstep(0.0, 0.05, t) * smoothstep(1.0, 0.9, t);
        if (t > 0.55 && t < 0.6) // the gap
            alpha *= 0.1;
        const double grain = 0.75 + 0.25 * std::sin(r * 0.21) * std::sin(r * 0.057);
        return scale(mix(rgb(236, 200, 255), rgb(170, 90, 240), t), grain);
    };

    return paintCanvas(width, height, [&](double u, double v) {
        Colour c = mix(rgb(6, 2, 22), rgb(28, 6, 58), smoothstep(0.0, 1080.0, v + 0.3 * u));
        const double nebula = fbm(u / 420.0 + 3.0, v / 420.0, 51, 5);
        c = add(c, rgb(170, 30, 200), 0.55 * smoothstep(0.45, 0.85, nebula));
        c = add(c, rgb(90, 40, 255), 0.35 * smoothstep(0.5, 0.9, fbm(u / 260.0, v / 260.0 + 9.0, 53, 5)));
        c = add(c, rgb(240, 225, 255), starField(u, v, 30.0, 0.4, 57));

        // A small pale moon, lit from the left.
        const double md = std::hypot(u - 330.0, v - 270.0);
        if (md < 62.0) {
            const double nx = (u - 330.0) / 62.0, ny = (v - 270.0) / 62.0;
            const double nz = std::sqrt(std::max(0.0, 1.0 - nx * nx - ny * ny));
            const double light = clamp01(-0.7 * nx - 0.3 * ny + 0.6 * nz);
            const Colour moon = scale(mix(rgb(120, 80, 170), rgb(240, 220, 255), light), 0.35 + 0.65 * light);
            c = mix(c, moon, smoothstep(62.0, 60.0, md));
        }

        double along = 0.0;
        const double r = ringRadius(u, v, along);
        double ringAlpha = 0.0;
        const Colour ring = ringColour(r, ringAlpha);
        // The back half of the ring first, then the planet, then the front half.
        if (along < 0.0)
            c = mix(c, ring, ringAlpha);

        const double d = std::hypot(u - px, v - py);
        c = add(c, rgb(152, 40, 255), 0.6 * std::exp(-std::max(0.0, d - radius) / 40.0) * (d > radius ? 1.0 : 0.0));
        if (d < radius) {
            const double nx = (u - px) / radius, ny = (v - py) / radius;
            const double nz = std::sqrt(std::max(0.0, 1.0 - nx * nx - ny * ny));
            // Latitude bands, turned with the ring and stirred by noise.
            const double lat = (-nx * st + ny * ct);
            const double swirl = fbm(nx * 3.0, lat * 14.0, 61, 4);
            const Colour band = ramp(bands, fract(lat * 2.2 + 0.35 * swirl + 0.5));
            const double light = clamp01(-0.55 * nx - 0.45 * ny + 0.7 * nz);
            Colour surface = scale(band, 0.12 + 0.95 * light);
            surface = add(surface, rgb(214, 127, 255), 0.5 * std::pow(1.0 - nz, 3.0)); // atmosphere rim
            // The ring's shadow across the planet.
            double shadowAlong = 0.0;
            const double sr = ringRadius(u + 30.0, v - 40.0, shadowAlong);
            if (sr > 390.0 && sr < 600.0 && shadowAlong > 0.0)
                surface = scale(surface, 0.55);
            c = mix(c, surface, smoothstep(radius, radius - 2.0, d));
        }
        if (along >= 0.0)
            c = mix(c, ring, ringAlpha);
        return c;
    });
}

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

Raster paintLogoPicture(int width, int height)
{
    constexpr double pixel = 48.0; // canvas units per logo pixel
    const double left = 960.0 - logoWidth * pixel * 0.5;
    const double top = 540.0 - logoHeight * pixel * 0.5;
    // The badge as the relief shows it, seen from the front and a little
    // above: each column's wall shows under its top, in the relief's wall
    // shades (0.5 under a letter, 0.4 under the badge's edge).
    constexpr double letterWall = 0.45, badgeWall = 0.3; // in logo pixels
    return paintCanvas(width, height, [&](double u, double v) {
        const double d = std::hypot((u - 960.0) / 1.6, v - 540.0);
        Colour c = mix(rgb(54, 8, 100), rgb(8, 0, 22), smoothstep(0.0, 700.0, d));
        c = add(c, rgb(240, 225, 255), 0.7 * starField(u, v, 40.0, 0.3, 71) * smoothstep(250.0, 600.0, d));
        const double lx = (u - left) / pixel, ly = (v - top) / pixel;
        const auto part = [](double x, double y) {
            return logoPart(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
        };
        const int column = static_cast<int>(std::floor(lx));
        const char here = part(lx, ly);
        if (here == '#')
            return logoColour(here, column);
        if (part(lx, ly - letterWall) == '#')
            return scale(logoColour('#', column), 0.5);
        if (here != '.')
            return logoColour(here, column);
        const char above = part(lx, ly - badgeWall);
        if (above != '.')
            return scale(logoColour(above, column), 0.4);
        // A soft violet glow around the badge.
        const double gx = std::max(std::abs(lx - logoWidth * 0.5) - (logoWidth * 0.5 - 1.0), 0.0);
        const double gy = std::max(std::abs(ly - logoHeight * 0.5) - (logoHeight * 0.5 - 1.0), 0.0);
        return add(c, rgb(152, 0, 255), 0.5 * std::exp(-std::hypot(gx, gy) / 2.5));
    });
}

Raster paintFont()
{
    Raster font(fontCellWidth * fontGlyphCount, fontCellHeight, Rgba{0, 0, 0, 0});
    static const std::array<Stop, 3> face = {
        {{0.0, rgb(255, 240, 255)}, {0.5, rgb(232, 170, 255)}, {1.0, rgb(178, 60, 255)}}};
    const Rgba shadow{48 / 255.0f, 0.0f, 96 / 255.0f, 1.0f};
    for (int g = 0; g < fontGlyphCount; ++g) {
        const int left = g * fontCellWidth;
        for (int y = 0; y < fontCellHeight; ++y) {
            for (int x = 0; x < fontCellWidth; ++x) {
                if (glyphInk(g, x, y)) {
                    const Colour c = ramp(face, y / 8.0);
                    font.at(left + x, y) = {static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b),
                                            1.0f};
                } else if (glyphInk(g, x - 1, y - 1)) {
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
                const int dx = std::abs(2 * x + 1 - size), dy = std::abs(2 * y + 1 - size);
                const int diamond = (dx + dy) / 2; // 0 at the centre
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

Raster paintByName(const std::string& name, int width, int height)
{
    if (name == "opening")
        return paintOpening(width, height);
    if (name == "planet")
        return paintPlanet(width, height);
    if (name == "logo-picture")
        return paintLogoPicture(width, height);
    if (name == "logo")
        return paintLogo();
    if (name == "font")
        return paintFont();
    if (name == "texture")
        return paintCubeTexture();
    throw std::invalid_argument("unknown picture '" + name + "' (opening, planet, logo-picture, logo, font, texture)");
}

} // namespace tools
