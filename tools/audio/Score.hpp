#pragma once

// The score: what plays when. Events sit on a grid of sixteenths at
// 180 BPM whose first beat is the show's first beat (ShowTimes); each
// section starts on the sixteenth nearest its scene change, and every cue of
// the show gets its hit, on its sixteenth or at its very time. arrange()
// renders every event of the song with the instruments into the buses of a
// Mix, which the synth then mixes down.

#include "audio/Dsp.hpp"
#include "audio/Instruments.hpp"
#include "facts/ShowTimes.hpp"

#include <cstddef>
#include <vector>

namespace tools {

// The grid: 180 BPM from the show's first beat; a sixteenth is exactly 3675 samples.
constexpr long long gridOrigin = samplesFor(ShowTimes::beats[0]);
constexpr long long sixteenth = 3675;

// The song's buses before the mix, and where each kick fell, for the ducking.
struct Mix {
    Bus drums, bass, pad, synths, fx, delaySend, reverbSend;
    std::vector<long long> kicks;

    explicit Mix(std::size_t n) : drums(n), bass(n), pad(n), synths(n), fx(n), delaySend(n), reverbSend(n) {}
};

// Renders the whole song into `mix`.
void arrange(const Instruments& in, Mix& mix);

} // namespace tools
