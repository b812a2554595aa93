/*
 * Each painter hands paintCanvas a function that turns one canvas point into a colour, so every
 * number here is in 1920 x 1080 units whatever the output size. Inside it the layers go from back
 * to front: a later layer is added to, mixed over or put in place of the colour so far, so their
 * order decides what hides what. Sums may pass 1, because paintCanvas clamps only after averaging
 * its samples. Seeds are fixed, so the same size gives the same picture.
 */
#include "painting/Scenery.hpp"

#include "painting/LogoBadge.hpp"
#include "painting/ShadingKit.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace tools {

Raster paintOpening(int width, int height)
{
    constexpr double horizon = 700.0;
    // The disc reaches down to 585 + 330 = 915, past the horizon at 700, but only sky points draw
    // it, so the ground cuts it off.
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
        // A bell-shaped dip centred on the sun: with dip 0.9 a range keeps a tenth of its height
        // at u = 960, and about two thirds 260 units to either side.
        const double valley = 1.0 - dip * std::exp(-std::pow((u - 960.0) / 260.0, 2.0));
        // v grows downwards, so height is subtracted. The power flattens middling values (0.5
        // becomes about 0.33) and leaves the peaks standing; the line stays between horizon -
        // height and horizon.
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
            // The max holds the glow at full strength all over the disc, so it is also what shows
            // through the slits.
            c = add(c, rgb(255, 70, 170), 0.55 * std::exp(-std::max(0.0, d - sunRadius) / 110.0));
            if (d < sunRadius) {
                const double t = (v - (sunY - sunRadius)) / (2.0 * sunRadius);
                const double slitStart = sunY - 0.15 * sunRadius;
                bool slit = false;
                if (v > slitStart) {
                    const double k = (v - slitStart) / (sunRadius * 0.9);
                    const double period = 46.0;
                    const double phase = fract((v - slitStart) / period);
                    // The dark part of each 46-unit period grows on the way down: about 5.5 units
                    // at the first slit, and about 17 at the horizon, where k is 164.5 / 297 =
                    // 0.55.
                    slit = phase < 0.12 + 0.45 * k;
                }
                const Colour sun = ramp(sunRamp, t);
                // Edges given in falling order turn smoothstep round: 0 at d = 330, 0.5 at 329, 1
                // from 328 inwards. The other discs soften their rims the same way.
                const double edge = smoothstep(sunRadius, sunRadius - 2.0, d);
                if (!slit)
                    c = mix(c, sun, edge);
            }

            // Far range: violet, lit on its ridges by the sun.
            const double far = skyline(u, 250.0, 260.0, 21, 0.55);
            if (v > far) {
                // Where the range sinks almost to the horizon its height nears zero; the floor of
                // 1 keeps the division harmless.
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
            // Distance from the eye falls as the point moves down: 9000 at the horizon, about 24
            // at the bottom edge. The + 1 keeps it finite on the horizon itself.
            const double z = 9000.0 / (below + 1.0);
            // Grid rows lie at half-integer multiples of 40 in z, and this picks the nearest. At
            // below = 89, z is 100 and z / 40 is 2.5, so the row is 2.5 and its line falls on v =
            // 789, exactly this point.
            const double rowIndex = std::round(z / 40.0 - 0.5) + 0.5;
            const double rowLine = horizon + 9000.0 / (rowIndex * 40.0) - 1.0;
            const double rowDistance = std::abs(v - rowLine);
            // Columns lie (below + 1) / 7 canvas units apart, so they all run together at u = 960
            // on the horizon and stand about 54 units apart at the bottom. The next line turns the
            // distance to the nearest one back into canvas units.
            const double column = (u - 960.0) * z / 9000.0 * 7.0;
            const double columnDistance = std::abs(column - std::round(column)) * 9000.0 / (z * 7.0);
            const double fade = smoothstep(0.0, 120.0, below);
            const double widthPx = 1.2 + 2.2 * below / 380.0;
            // Taking the stronger of the two lines, not their sum, keeps the crossings from
            // glowing twice as bright.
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
        // Turn the point back by the tilt, then stretch the short axis by 1 / 0.26, so the ellipse
        // on screen becomes a circle and one radius tells where in the ring a point lies.
        const double rx = dx * ct + dy * st;
        const double ry = (-dx * st + dy * ct) / flatten;
        // The sign tells the halves apart: negative is the upper, far half and positive the near
        // half that crosses the planet.
        along = ry;
        return std::hypot(rx, ry);
    };
    auto ringColour = [](double r, double& alpha) {
        alpha = 0.0;
        if (r < 390.0 || r > 600.0)
            return Colour{0, 0, 0};
        const double t = (r - 390.0) / 210.0;
        // The fades take 10.5 units at the inner edge and 21 at the outer, as t = 1 stands for 210
        // units. The gap below runs from r = 505.5 to 516.
        alpha = 0.85 * smoothstep(0.0, 0.05, t) * smoothstep(1.0, 0.9, t);
        if (t > 0.55 && t < 0.6) // the gap
            alpha *= 0.1;
        // Two sines of unrelated periods multiply into uneven rings of brightness between 0.5 and
        // 1.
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
            // The height of a unit sphere over the point gives the third part of the surface
            // normal. The max guards the root against a tiny negative from rounding at the rim.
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
            // The ramp repeats as lat goes from -1 to 1. Its first and last stops are similar
            // purples, which keeps the jump from 1 back to 0 mild.
            const Colour band = ramp(bands, fract(lat * 2.2 + 0.35 * swirl + 0.5));
            const double light = clamp01(-0.55 * nx - 0.45 * ny + 0.7 * nz);
            Colour surface = scale(band, 0.12 + 0.95 * light);
            surface = add(surface, rgb(214, 127, 255), 0.5 * std::pow(1.0 - nz, 3.0)); // atmosphere rim
            // The ring's shadow across the planet.
            double shadowAlong = 0.0;
            // Looking up the ring 30 units right and 40 up puts its shadow that far left of and
            // below the ring itself. Only the near half casts one.
            const double sr = ringRadius(u + 30.0, v - 40.0, shadowAlong);
            if (sr > 390.0 && sr < 600.0 && shadowAlong > 0.0)
                surface = scale(surface, 0.55);
            c = mix(c, surface, smoothstep(radius, radius - 2.0, d));
        }
        // The exact complement of the earlier test, so the ring is mixed in once at every point,
        // either under the planet or over it.
        if (along >= 0.0)
            c = mix(c, ring, ringAlpha);
        return c;
    });
}

Raster paintLogoPicture(int width, int height)
{
    constexpr double pixel = 48.0; // canvas units per logo pixel
    // The badge is 30 * 48 = 1440 by 18 * 48 = 864 units, which puts its corner at (240, 108).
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
            // floor, not a bare cast: a point at -0.3 must give -1, where a cast would give 0 and
            // smear the first column or row outwards.
            return logoPart(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
        };
        const int column = static_cast<int>(std::floor(lx));
        const char here = part(lx, ly);
        if (here == '#')
            return logoColour(here, column);
        // This has to come before the plate is drawn, or the plate would hide the wall. A wall
        // shows up to 0.45 * 48 = 21.6 units below a letter.
        if (part(lx, ly - letterWall) == '#')
            return scale(logoColour('#', column), 0.5);
        if (here != '.')
            return logoColour(here, column);
        const char above = part(lx, ly - badgeWall);
        if (above != '.')
            return scale(logoColour(above, column), 0.4);
        // A soft violet glow around the badge.
        const double gx = std::max(std::abs(lx - logoWidth * 0.5) - (logoWidth * 0.5 - 1.0), 0.0);
        // Together with gx this is the distance outside a box one logo pixel smaller on each side
        // than the logo's grid. At lx = 31.5 and mid height gx is 16.5 - 14 = 2.5, so the glow is
        // 0.5 / e, about 0.18.
        const double gy = std::max(std::abs(ly - logoHeight * 0.5) - (logoHeight * 0.5 - 1.0), 0.0);
        return add(c, rgb(152, 0, 255), 0.5 * std::exp(-std::hypot(gx, gy) / 2.5));
    });
}

} // namespace tools
