/*
 * Measures music held in sample vectors: a gated loudness figure, and a curve of spectral change
 * that can be searched for a hit near a given time. integratedLoudness passes each channel through
 * two Biquad filters set up by kWeighting, then averages the squared output over overlapping
 * blocks. spectralFlux windows the signal frame by frame, hands each frame to fft and sums the
 * rises since the frame before. onsetNear reads that result, whose hop and sampleRate turn seconds
 * into frame numbers. No state outlives a call.
 */
#include "audio/AudioAnalysis.hpp"

#include "facts/Pi.hpp"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>

namespace tools {

namespace {

// The coefficients are already divided by a0, and their order matters because kWeighting fills
// them by position. z1 and z2 carry the signal's past, so a filter serves one channel, fed in time
// order.
struct Biquad {
    double b0, b1, b2, a1, a2;
    double z1 = 0.0, z2 = 0.0;

    double process(double x)
    {
        const double y = b0 * x + z1;
        // z1 must be updated before z2, since it needs the z2 of the previous sample.
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// The two K-weighting stages for any sample rate (the published 48 kHz
// filters re-derived through the bilinear transform).
void kWeighting(int sampleRate, Biquad& shelf, Biquad& highPass)
{
    {
        const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
        const double k = std::tan(Pi::value * f0 / sampleRate);
        // vh is the shelf's gain at high frequencies, about 1.585 for 4 dB. At zero frequency both
        // coefficient sums come to 4k²/a0, so low tones pass at gain 1.
        const double vh = std::pow(10.0, gainDb / 20.0);
        const double vb = std::pow(vh, 0.4996667741545416);
        const double a0 = 1.0 + k / q + k * k;
        shelf = {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
                 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
    }
    {
        const double f0 = 38.13547087602444, q = 0.5003270373238773;
        const double k = std::tan(Pi::value * f0 / sampleRate);
        const double a0 = 1.0 + k / q + k * k;
        highPass = {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
    }
}

// In-place radix-2 transform; the size must be a power of two.
void fft(std::vector<std::complex<double>>& a)
{
    const std::size_t n = a.size();
    // Puts the input in bit-reversed order, with j as a counter that carries from the top bit
    // down: for n = 8, i = 1, 2, 3 gives j = 4, 2, 6. Testing i < j swaps each pair once; a second
    // swap would undo it.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(a[i], a[j]);
    }
    for (std::size_t length = 2; length <= n; length <<= 1) {
        const double angle = -2.0 * Pi::value / static_cast<double>(length);
        const std::complex<double> step(std::cos(angle), std::sin(angle));
        for (std::size_t i = 0; i < n; i += length) {
            std::complex<double> w(1.0, 0.0);
            for (std::size_t k = 0; k < length / 2; ++k) {
                const std::complex<double> u = a[i + k];
                const std::complex<double> v = a[i + k + length / 2] * w;
                a[i + k] = u + v;
                a[i + k + length / 2] = u - v;
                w *= step;
            }
        }
    }
}

} // namespace

double integratedLoudness(const std::vector<float>& left, const std::vector<float>& right, int sampleRate)
{
    const std::size_t n = std::min(left.size(), right.size());
    std::vector<double> power(n);
    for (int channel = 0; channel < 2; ++channel) {
        // Fresh filters for each channel, so the end of the left one does not ring into the start
        // of the right.
        Biquad shelf{}, highPass{};
        kWeighting(sampleRate, shelf, highPass);
        const std::vector<float>& x = channel == 0 ? left : right;
        for (std::size_t i = 0; i < n; ++i) {
            const double y = highPass.process(shelf.process(x[i]));
            power[i] += y * y;
        }
    }
    // Mean power of 400 ms blocks every 100 ms.
    const std::size_t block = static_cast<std::size_t>(sampleRate) * 4 / 10;
    const std::size_t step = static_cast<std::size_t>(sampleRate) / 10;
    // With running sums, a block's power is one subtraction, however much the blocks overlap. An
    // incomplete block at the end is dropped, so a signal shorter than 400 ms has no blocks and
    // yields -inf.
    std::vector<double> prefix(n + 1, 0.0);
    for (std::size_t i = 0; i < n; ++i)
        prefix[i + 1] = prefix[i] + power[i];
    std::vector<double> blocks;
    for (std::size_t start = 0; start + block <= n; start += step)
        blocks.push_back((prefix[start + block] - prefix[start]) / static_cast<double>(block));
    auto loudness = [](double z) { return -0.691 + 10.0 * std::log10(z); };
    // Averages power, not decibels, over the blocks above the gate. The test for z > 0 keeps
    // silent blocks out of the logarithm, and 0 means that no block passed.
    auto gatedMean = [&](double gate) {
        double sum = 0.0;
        int count = 0;
        for (const double z : blocks) {
            if (z > 0.0 && loudness(z) > gate) {
                sum += z;
                ++count;
            }
        }
        return count > 0 ? sum / count : 0.0;
    };
    const double absoluteMean = gatedMean(-70.0);
    if (absoluteMean <= 0.0)
        return -std::numeric_limits<double>::infinity();
    // The second gate depends on the first result: a mean of -14 sets it at -24, so quiet passages
    // do not pull the figure down.
    const double relativeMean = gatedMean(loudness(absoluteMean) - 10.0);
    return relativeMean > 0.0 ? loudness(relativeMean) : -std::numeric_limits<double>::infinity();
}

SpectralFlux spectralFlux(const std::vector<float>& mono, int sampleRate)
{
    constexpr int windowLength = 1024;
    SpectralFlux flux;
    flux.sampleRate = sampleRate;
    std::vector<double> window(windowLength);
    for (int i = 0; i < windowLength; ++i)
        window[static_cast<std::size_t>(i)] = 0.5 - 0.5 * std::cos(2.0 * Pi::value * i / windowLength);
    const int frames = static_cast<int>(mono.size() / static_cast<std::size_t>(flux.hop)) + 1;
    // A real signal's spectrum is mirrored, so bins 0 to 512 hold all of it.
    std::vector<double> previous(windowLength / 2 + 1, 0.0), current(previous.size());
    std::vector<std::complex<double>> buffer(windowLength);
    flux.values.assign(static_cast<std::size_t>(frames), 0.0);
    for (int f = 0; f < frames; ++f) {
        const long long centre = static_cast<long long>(f) * flux.hop;
        for (int i = 0; i < windowLength; ++i) {
            const long long at = centre - windowLength / 2 + i;
            const double x =
                (at >= 0 && at < static_cast<long long>(mono.size())) ? mono[static_cast<std::size_t>(at)] : 0.0;
            buffer[static_cast<std::size_t>(i)] = {x * window[static_cast<std::size_t>(i)], 0.0};
        }
        fft(buffer);
        double sum = 0.0;
        for (std::size_t k = 0; k < current.size(); ++k) {
            current[k] = std::log1p(100.0 * std::abs(buffer[k]));
            // Only rises count, so a decaying note adds nothing. Frame 0 has no predecessor and
            // stays at 0.
            if (f > 0)
                sum += std::max(0.0, current[k] - previous[k]);
        }
        flux.values[static_cast<std::size_t>(f)] = sum;
        std::swap(previous, current);
    }
    return flux;
}

CueOnset onsetNear(const SpectralFlux& flux, double cue, double window)
{
    const double framesPerSecond = static_cast<double>(flux.sampleRate) / flux.hop;
    const int last = static_cast<int>(flux.values.size()) - 1;
    // Rounds to the nearest frame and clamps to the curve. At 44100 Hz a cue at 2.0 s falls on
    // frame 345, whose time is 2.0027 s, so offset is no finer than the frame grid.
    auto frameAt = [&](double t) {
        return std::min(last, std::max(0, static_cast<int>(std::lround(t * framesPerSecond))));
    };
    CueOnset best;
    int bestFrame = frameAt(cue);
    // Starting from the cue's own frame with a strict comparison keeps that frame when the flux is
    // flat.
    for (int f = frameAt(cue - window); f <= frameAt(cue + window); ++f)
        if (flux.values[static_cast<std::size_t>(f)] > flux.values[static_cast<std::size_t>(bestFrame)])
            bestFrame = f;
    // A copy, because nth_element reorders what it works on. The + 1 includes the last frame, so
    // the range holds at least one value.
    std::vector<double> around(flux.values.begin() + frameAt(cue - 1.0), flux.values.begin() + frameAt(cue + 1.0) + 1);
    std::nth_element(around.begin(), around.begin() + static_cast<std::ptrdiff_t>(around.size() / 2), around.end());
    const double median = around[around.size() / 2];
    best.time = flux.frameTime(bestFrame);
    best.offset = best.time - cue;
    best.strength = median > 0.0 ? flux.values[static_cast<std::size_t>(bestFrame)] / median
                                 : std::numeric_limits<double>::infinity();
    return best;
}

} // namespace tools
