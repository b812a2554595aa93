#pragma once

// The building blocks the instruments and the mix are made of, all at the
// music's sample rate: a stereo bus that events add into, a band-limited
// saw, a state-variable filter, equal-power panning, noise and click-free
// event edges; and the effects that run over a whole bus, the ping-pong
// delay, the reverb, the high-pass and the look-ahead limiter.

#include "audio/Synth.hpp"
#include "common/SeededRandom.hpp"
#include "facts/Pi.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace tools {

constexpr double sampleRate = musicSampleRate;

// The length, or the position, of `seconds` in samples, to the nearest
// sample (halves away from zero, as std::llround, which is not constexpr).
constexpr long long samplesFor(double seconds)
{
    const double samples = seconds * sampleRate;
    return static_cast<long long>(samples < 0.0 ? samples - 0.5 : samples + 0.5);
}

// A stereo signal of fixed length that events add into; samples that fall
// outside it are dropped, so an event may run past either end.
struct Bus {
    std::vector<float> l;
    std::vector<float> r;

    explicit Bus(std::size_t n) : l(n, 0.0f), r(n, 0.0f) {}

    void add(long long i, double vl, double vr)
    {
        if (i < 0 || i >= static_cast<long long>(l.size()))
            return;
        l[static_cast<std::size_t>(i)] += static_cast<float>(vl);
        r[static_cast<std::size_t>(i)] += static_cast<float>(vr);
    }
};

// Equal-power gains for `pan` from -1 (left) to 1 (right), both 1 at the centre.
inline void panGains(double pan, double& gl, double& gr)
{
    const double angle = (pan + 1.0) * Pi::value * 0.25;
    gl = std::cos(angle) * std::sqrt(2.0);
    gr = std::sin(angle) * std::sqrt(2.0);
}

// Band-limited sawtooth (PolyBLEP), -1..1.
struct Saw {
    double phase = 0.0;

    double next(double hz)
    {
        const double dt = hz / sampleRate;
        double t = phase;
        double y = 2.0 * t - 1.0;
        if (t < dt) {
            t /= dt;
            y -= t + t - t * t - 1.0;
        } else if (t > 1.0 - dt) {
            t = (t - 1.0) / dt;
            y -= t * t + t + t + 1.0;
        }
        phase += dt;
        if (phase >= 1.0)
            phase -= 1.0;
        return y;
    }
};

// State-variable filter (trapezoidal, after Simper): low, band and high outputs.
struct Svf {
    double ic1 = 0.0, ic2 = 0.0;
    double a1 = 0.0, a2 = 0.0, a3 = 0.0, k = 1.0;
    double low = 0.0, band = 0.0, high = 0.0;

    void set(double hz, double q)
    {
        const double g = std::tan(Pi::value * std::min(hz, sampleRate * 0.45) / sampleRate);
        k = 1.0 / q;
        a1 = 1.0 / (1.0 + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }

    void process(double v0)
    {
        const double v3 = v0 - ic2;
        const double v1 = a1 * ic1 + a2 * v3;
        const double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.0 * v1 - ic1;
        ic2 = 2.0 * v2 - ic2;
        low = v2;
        band = v1;
        high = v0 - k * v1 - v2;
    }
};

// White noise, -1..1.
inline double noise(Pcg32& rng)
{
    return rng.bipolar();
}

// A short linear fade over the first and last few milliseconds, so no event clicks.
inline double edges(long long n, long long length, double fadeIn = 0.0015, double fadeOut = 0.01)
{
    const double t = n / sampleRate;
    const double rest = (length - n) / sampleRate;
    return std::min(1.0, t / fadeIn) * std::min(1.0, rest / fadeOut);
}

// Ping-pong delay of `delay` samples, feedback 0.35, damped in the loop.
void pingPong(const Bus& send, Bus& out, long long delay);

// Freeverb-style reverb: eight damped combs and four all-passes per side,
// the right side's delays 23 samples longer.
void reverb(const Bus& send, Bus& out);

// Second-order Butterworth high-pass, run in place on both sides.
void highPass(Bus& bus, double hz);

// Look-ahead peak limiter. The gain needed at each sample is spread over a
// 5 ms window on both sides (a running minimum, then a running mean over half
// of it), so the gain is already down when a peak arrives, and recovers with
// an 80 ms release.
void limit(const Bus& in, Bus& out, double gain, double ceiling);

} // namespace tools
