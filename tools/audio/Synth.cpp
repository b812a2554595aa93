/*
 * Turns the arranged song into the finished track. The score fills the buses of a Mix; its send
 * buses become the delay and reverb returns, and its kick positions become a gain curve. These are
 * summed into one stereo bus, which is filtered, faded, and limited at a gain found by repeated
 * measurement. The limited bus yields both the 16-bit samples and the float channels.
 */
#include "audio/Synth.hpp"

#include "audio/AudioAnalysis.hpp"
#include "audio/Dsp.hpp"
#include "audio/Instruments.hpp"
#include "audio/Score.hpp"

#include <algorithm>
#include <cmath>

namespace tools {

namespace {

// Ducking: bass, pad and reverb dip after each kick, 1 - 0.7 exp(-t / 80 ms).
std::vector<float> duckCurve(const std::vector<long long>& kicks, std::size_t n)
{
    std::vector<float> curve(n, 1.0f);
    const long long span = samplesFor(0.5);
    for (const long long k : kicks) {
        for (long long i = std::max<long long>(0, k); i < std::min<long long>(static_cast<long long>(n), k + span);
             ++i) {
            // The gain is 0.3 on the kick and about 0.74 after 80 ms. At 0.5 s it is back to
            // 0.999, so cutting the curve there leaves no audible step.
            const double g = 1.0 - 0.7 * std::exp(-static_cast<double>(i - k) / (0.08 * sampleRate));
            // Kicks a beat (a third of a second) apart overlap within the span; the minimum keeps
            // the deeper dip instead of multiplying both, and makes the order of the kicks
            // irrelevant.
            curve[static_cast<std::size_t>(i)] = std::min(curve[static_cast<std::size_t>(i)], static_cast<float>(g));
        }
    }
    return curve;
}

} // namespace

MasteredSong makeSong(const MasterSettings& settings)
{
    const std::size_t length = static_cast<std::size_t>(samplesFor(musicFileSeconds));
    Mix mix(length);
    const Instruments instruments{settings.seed};
    arrange(instruments, mix);

    Bus delayReturn(length), reverbReturn(length);
    pingPong(mix.delaySend, delayReturn, sixteenth * 3); // a dotted eighth
    reverb(mix.reverbSend, reverbReturn);
    const std::vector<float> duck = duckCurve(mix.kicks, length);

    Bus sum(length);
    for (std::size_t i = 0; i < length; ++i) {
        const float d = duck[i];
        sum.l[i] = mix.drums.l[i] + d * (mix.bass.l[i] + mix.pad.l[i] + reverbReturn.l[i]) + mix.synths.l[i] +
                   mix.fx.l[i] + 0.5f * delayReturn.l[i];
        sum.r[i] = mix.drums.r[i] + d * (mix.bass.r[i] + mix.pad.r[i] + reverbReturn.r[i]) + mix.synths.r[i] +
                   mix.fx.r[i] + 0.5f * delayReturn.r[i];
    }
    // Filtering comes before the fade, so the filter's own tail is faded out too.
    highPass(sum, 25.0);
    // The ending: a short fade into silence before the end of the music.
    const long long fadeFrom = samplesFor(musicEndSeconds - 0.8), fadeTo = samplesFor(musicEndSeconds);
    for (long long i = fadeFrom; i < static_cast<long long>(length); ++i) {
        // Clamping x at 1 holds the cosine gain at zero from fadeTo to the end of the file.
        const double x = std::min(1.0, static_cast<double>(i - fadeFrom) / static_cast<double>(fadeTo - fadeFrom));
        const float g = static_cast<float>(0.5 + 0.5 * std::cos(Pi::value * x));
        sum.l[static_cast<std::size_t>(i)] *= g;
        sum.r[static_cast<std::size_t>(i)] *= g;
    }

    // Level: find the gain that puts the limited signal at the target loudness.
    MasteredSong song;
    Bus out(length);
    double gain = std::pow(10.0, (settings.targetLoudness - integratedLoudness(sum.l, sum.r, musicSampleRate)) / 20.0);
    // Limiting lowers the loudness, so the first gain can fall short. Each pass limits the
    // untouched sum again with a corrected gain: a miss of 1 dB multiplies it by 1.122. Whichever
    // way the loop ends, song.loudness belongs to the signal now in `out`.
    for (int pass = 0; pass < 6; ++pass) {
        limit(sum, out, gain, settings.ceiling);
        song.loudness = integratedLoudness(out.l, out.r, musicSampleRate);
        const double miss = settings.targetLoudness - song.loudness;
        if (std::abs(miss) < 0.05)
            break;
        gain *= std::pow(10.0, miss / 20.0);
    }

    // 16 bits with triangular dither; never at full scale.
    Pcg32 dither(deriveSeed(settings.seed, 99));
    song.pcm.sampleRate = musicSampleRate;
    song.pcm.channels = 2;
    song.pcm.samples.resize(length * 2);
    song.peak = 0.0;
    for (std::size_t i = 0; i < length; ++i) {
        for (int c = 0; c < 2; ++c) {
            const float x = c == 0 ? out.l[i] : out.r[i];
            song.peak = std::max(song.peak, static_cast<double>(std::abs(x)));
            const double tpdf = (dither.uniform() - dither.uniform());
            // Dither stops at fadeTo, so it adds no noise to the closing silence.
            const long long v = std::llround(x * 32767.0 + (i < static_cast<std::size_t>(fadeTo) ? tpdf : 0.0));
            song.pcm.samples[i * 2 + static_cast<std::size_t>(c)] =
                static_cast<std::int16_t>(std::clamp<long long>(v, -32766, 32766));
        }
    }
    // The channels are moved only now because the loop above still reads them.
    song.left = std::move(out.l);
    song.right = std::move(out.r);
    return song;
}

} // namespace tools
