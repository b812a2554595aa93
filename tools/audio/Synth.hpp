#pragma once

// The music: a one-minute track at 180 BPM in F minor, rendered offline by a
// small synthesizer (kick, clap, hats, crash, a PolyBLEP saw bass through a
// resonant filter, supersaw pad, arpeggio, lead and chord stabs, noise
// risers, a ping-pong delay and a Freeverb-style reverb, kick ducking) and
// mastered to about -14 LUFS under a -1 dBFS look-ahead limiter.
//
// Every event sits at an absolute sample position computed from the grid or
// from a cue time, never by adding up intervals, and all noise comes from
// generators seeded per event, so the same bytes come out on every run.
//
// How the pieces fit: Dsp holds the building blocks (bus, oscillator,
// filter, effects); Instruments renders one event with them; Score arranges
// the song, every event of it, into the buses of a Mix; makeSong() here
// mixes those down with the delay, the reverb and the ducking, then masters.

#include "audio/Wav.hpp"
#include "facts/ShowTimes.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tools {

constexpr int musicSampleRate = 44100;

// The music times at which a scene takes over from the one before.
constexpr std::array<float, 4> musicSceneChanges = {ShowTimes::scene1, ShowTimes::scene1_5, ShowTimes::scene2,
                                                    ShowTimes::scene3};

// The show's cue times in seconds of music, each of which carries a clear hit:
// the opening's beats, the scene changes and the logo scene's zoom steps.
constexpr std::size_t musicCueCount = ShowTimes::beats.size() + musicSceneChanges.size() + ShowTimes::zoomSteps;
constexpr std::array<double, musicCueCount> musicCues = [] {
    std::array<double, musicCueCount> cues{};
    std::size_t next = 0;
    for (const float beat : ShowTimes::beats)
        cues[next++] = beat;
    for (const float scene : musicSceneChanges)
        cues[next++] = scene;
    for (int step = 0; step < ShowTimes::zoomSteps; ++step)
        cues[next++] = ShowTimes::zoomStepAt(step);
    return cues;
}();

// The music ends (silence from here on) and the file ends.
constexpr double musicEndSeconds = 59.4;
constexpr double musicFileSeconds = 60.5;

struct MasteredSong {
    std::vector<float> left; // the final signal, before the 16-bit conversion
    std::vector<float> right;
    double loudness = 0.0; // integrated LUFS of the final signal
    double peak = 0.0;     // largest absolute sample, 0..1
    PcmAudio pcm;          // dithered 16-bit stereo
};

struct MasterSettings {
    double targetLoudness = -14.0; // LUFS
    double ceiling = 0.8710;       // limiter ceiling, -1.2 dBFS: true peaks stay below -0.5 dBFS
    std::uint64_t seed = 2031;     // noise and dither seed
};

// Renders, mixes and masters the whole track.
MasteredSong makeSong(const MasterSettings& settings = {});

} // namespace tools
