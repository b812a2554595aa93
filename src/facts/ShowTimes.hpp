#pragma once

// When things happen in the show: the one place the schedule, the scenes,
// the music's score and the opening's encoding read their times from, so that a beat moved here moves
// in the pictures and in the music together. No GL, no SFML: the content
// tools include it too.
//
// Music times are seconds of the music's playing position; loop times are
// seconds of the show's own loop clock, which runs the lead-in ahead of the
// music; scene times are seconds of one scene's own clock, which starts at
// the first frame the scene is on screen.

#include <array>

namespace ShowTimes {

// Loop time before which the frames are black and the music has not started.
constexpr float leadIn = 0.5f;
// Loop time after which the show is over (at about 59.5 s of music).
constexpr float end = 60.f;

// Music times at which each scene takes over from the one before; the
// opening starts at 0 and `afterScene3` would end the closing text.
constexpr float scene1 = 5.581f;
constexpr float scene1_5 = 30.f;
constexpr float scene2 = 31.f;
constexpr float scene3 = 51.f;
constexpr float afterScene3 = 65.f;

// Music times of the opening's ten beats, each revealing squaresPerBeat
// more squares of its picture: the picture's squares run from large to
// small in as many phases as there are beats (the content tools encode it
// so), so each beat sharpens it.
constexpr std::array<float, 10> beats{0.249f, 0.913f, 1.581f, 1.912f, 2.081f,
                                      2.914f, 3.58f,  4.247f, 4.581f, 4.748f};
constexpr int squaresPerBeat = 150;
// Squares the opening reveals in all.
constexpr int openingSquares = squaresPerBeat * static_cast<int>(beats.size());

// The morph fills its whole window: the squares are halfway at its middle.
constexpr float morphSeconds = scene2 - scene1_5;

// The logo scene's eye steps closer `zoomSteps` times: at the first music
// time past `zoomStart`, then every `zoomStepSeconds`.
constexpr float zoomStart = 49.534f;
constexpr float zoomStepSeconds = 0.334f;
constexpr int zoomSteps = 4;

// Music time of zoom step `step` (0 to zoomSteps - 1).
constexpr float zoomStepAt(int step)
{
    return zoomStart + zoomStepSeconds * static_cast<float>(step);
}

// Scene time of the closing text after which its relief breaks into waves.
constexpr float textWavesStart = 6.f;

} // namespace ShowTimes
