#pragma once

// Deterministic random numbers for the content tools. Everything the tools
// make must come out byte for byte the same on every run, so nothing here
// touches std::random_device or the implementation-defined distributions of
// <random>: the generators and the conversions to float are spelled out.

#include <cstdint>

namespace tools {

// SplitMix64: a 64-bit mixer, used to derive independent seeds from a few
// integers (picture seed, square index, climb index) and as a plain generator.
class SplitMix64 {
public:
    explicit SplitMix64(std::uint64_t seed) : state(seed) {}

    std::uint64_t next()
    {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

private:
    std::uint64_t state;
};

// Mixes up to three values into one seed; different inputs give unrelated seeds.
inline std::uint64_t deriveSeed(std::uint64_t a, std::uint64_t b = 0, std::uint64_t c = 0)
{
    SplitMix64 mix(a);
    std::uint64_t s = mix.next();
    SplitMix64 mixB(s ^ (b * 0xD1B54A32D192ED03ull));
    s = mixB.next();
    SplitMix64 mixC(s ^ (c * 0x8CB92BA72F3D8DD7ull));
    return mixC.next();
}

// PCG32 (XSH RR): the workhorse generator of the encoder and the synth.
class Pcg32 {
public:
    explicit Pcg32(std::uint64_t seed, std::uint64_t stream = 0x14057B7EF767814Full) : increment((stream << 1u) | 1u)
    {
        nextU32();
        state += seed;
        nextU32();
    }

    std::uint32_t nextU32()
    {
        const std::uint64_t old = state;
        state = old * 6364136223846793005ull + increment;
        const auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rot = static_cast<std::uint32_t>(old >> 59u);
        return (xorShifted >> rot) | (xorShifted << ((32u - rot) & 31u));
    }

    // Uniform in [0, 1), 24 bits of resolution.
    float uniform() { return static_cast<float>(nextU32() >> 8) * (1.0f / 16777216.0f); }

    // Uniform in [lo, hi).
    float uniform(float lo, float hi) { return lo + (hi - lo) * uniform(); }

    // Uniform integer in [0, n); n must be positive. Lemire's multiply-shift,
    // with its tiny bias, which is irrelevant here.
    std::uint32_t below(std::uint32_t n)
    {
        return static_cast<std::uint32_t>((static_cast<std::uint64_t>(nextU32()) * n) >> 32u);
    }

    // Uniform integer in [lo, hi], both inclusive.
    int range(int lo, int hi) { return lo + static_cast<int>(below(static_cast<std::uint32_t>(hi - lo + 1))); }

    // Uniform in [-1, 1).
    float bipolar() { return uniform() * 2.0f - 1.0f; }

private:
    std::uint64_t state = 0;
    std::uint64_t increment;
};

} // namespace tools
