#pragma once

// Measurements of the music, used by the synth to set its level and by the
// tests to check it: integrated loudness after ITU-R BS.1770 (K-weighting,
// 400 ms blocks, absolute and relative gates), sample peak, and onsets by
// spectral flux.

#include <vector>

namespace tools {

// Integrated loudness in LUFS of a stereo signal (samples in -1..1).
// Returns -inf for silence.
double integratedLoudness(const std::vector<float>& left, const std::vector<float>& right, int sampleRate);

// Spectral flux of a mono signal: Hann window of 1024 samples, hop 256, the
// magnitude compressed as log(1 + 100 |X|), the sum of positive changes per
// frame. Frame i is centred at sample i * 256 (the signal is padded with
// zeros at the start), so its time is i * 256 / sampleRate.
struct SpectralFlux {
    int hop = 256;
    int sampleRate = 44100;
    std::vector<double> values;

    double frameTime(int frame) const { return static_cast<double>(frame) * hop / sampleRate; }
};
SpectralFlux spectralFlux(const std::vector<float>& mono, int sampleRate);

// The onset nearest to a cue: the frame of highest flux within `window`
// seconds of the cue, with its strength relative to the median flux of the
// second around it. A clear hit has a large ratio (see the music tests).
struct CueOnset {
    double time = 0.0;     // seconds
    double offset = 0.0;   // time - cue, seconds
    double strength = 0.0; // peak flux / median flux of cue +- 1 s
};
CueOnset onsetNear(const SpectralFlux& flux, double cue, double window);

} // namespace tools
