/*
 * All randomness here comes from hashing integer lattice points with a seed, so a point's value
 * depends on its arguments alone and pixels can be shaded in any order. Value noise blends the
 * hashes of a cell's four corners; fbm and ridge sum it at rising frequency, while starField reads
 * the hashes directly.
 */
#include "painting/ShadingKit.hpp"

#include "common/SeededRandom.hpp"

namespace tools {

namespace {

// Hash of integer lattice points to [0, 1); value noise and fractal sums on it.
double hash2(int x, int y, std::uint64_t seed)
{
    // Going through 32 bits gives negative coordinates a fixed unsigned form: -1 becomes
    // 4294967295.
    const std::uint64_t h = deriveSeed(seed, static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)),
                                       static_cast<std::uint64_t>(static_cast<std::uint32_t>(y)));
    // The top 53 bits fill a double exactly, so the result never rounds up to 1.
    return static_cast<double>(h >> 11) * (1.0 / 9007199254740992.0);
}

double valueNoise(double x, double y, std::uint64_t seed)
{
    const int ix = static_cast<int>(std::floor(x));
    const int iy = static_cast<int>(std::floor(y));
    const double fx = x - ix, fy = y - iy;
    // These weights are flat at both ends, which hides creases along cell borders.
    const double ux = fx * fx * (3.0 - 2.0 * fx), uy = fy * fy * (3.0 - 2.0 * fy);
    const double a = hash2(ix, iy, seed), b = hash2(ix + 1, iy, seed);
    const double c = hash2(ix, iy + 1, seed), d = hash2(ix + 1, iy + 1, seed);
    return (a + (b - a) * ux) + ((c + (d - c) * ux) - (a + (b - a) * ux)) * uy;
}

} // namespace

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
    // Dividing by the summed amplitudes (0.9375 for four octaves) keeps the range 0..1; octaves
    // must be at least 1.
    return sum / norm;
}

// Ridged one-dimensional fractal for mountain skylines, in 0..1.
double ridge(double x, std::uint64_t seed)
{
    double sum = 0.0, amplitude = 0.5, norm = 0.0;
    for (int i = 0; i < 6; ++i) {
        const double n = valueNoise(x, 0.5, seed + static_cast<std::uint64_t>(i) * 104729u);
        // Folding puts the crest at n = 0.5 and zero at both ends; 0.3 gives 0.6.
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
    // A star stays within its own cell but may shine over the border, so the neighbours count too.
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int gx = cx + dx, gy = cy + dy;
            if (hash2(gx, gy, seed) > density)
                continue;
            const double sx = (gx + hash2(gx, gy, seed + 1)) * cell;
            const double sy = (gy + hash2(gx, gy, seed + 2)) * cell;
            // Cubing keeps most stars small: 0.5 gives 1.325, out of at most 3.6.
            const double size = 1.0 + 2.6 * std::pow(hash2(gx, gy, seed + 3), 3.0);
            const double d = std::hypot(u - sx, v - sy);
            light += (0.35 + 0.65 * hash2(gx, gy, seed + 4)) * std::exp(-(d * d) / (size * size));
        }
    }
    return light;
}

} // namespace tools
