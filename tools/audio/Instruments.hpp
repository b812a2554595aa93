#pragma once

// The music's instruments. Each call renders one event into a bus, at the
// event's absolute sample position: drums (kick, clap, hats, crash), noise
// risers, a saw bass, and supersaw stacks for the stabs, the arpeggio
// plucks, the lead and the pads. The noise of an event comes from a
// generator seeded from (seed, instrument, position), so an event sounds
// the same whatever else is rendered.

#include "audio/Dsp.hpp"
#include "common/SeededRandom.hpp"

#include <cstdint>
#include <vector>

namespace tools {

// The kick of the groove, or the long, deep one of the section hits.
enum class Kick { Short, Boom };
// A closed hat (40 ms) or an open one (250 ms).
enum class Hat { Closed, Open };

struct Instruments {
    std::uint64_t seed;

    // Kick: sine falling 150 -> 45 Hz, ~300 ms body, 3 ms noise click, tanh;
    // a boom falls to 34 Hz over a second.
    void kick(Bus& bus, long long pos, double gain, Kick kind = Kick::Short) const;

    // Clap: four noise bursts 10 ms apart through a 1.5 kHz band-pass, over a 190 Hz body.
    void clap(Bus& bus, long long pos, double gain) const;

    // Hats: noise high-passed above 7 kHz, 40 ms closed or 250 ms open.
    void hat(Bus& bus, long long pos, double gain, Hat kind, double pan) const;

    // Crash: two decorrelated noise tails high-passed at 4 kHz with a bright onset.
    void crash(Bus& bus, long long pos, double gain) const;

    // Riser: noise through a band-pass sweeping 300 Hz -> 9 kHz, swelling to the end.
    void riser(Bus& bus, long long from, long long to, double gain) const;

    // Bass: two detuned saws and a sub sine into a resonant low-pass with its own envelope.
    void bass(Bus& bus, long long pos, long long length, double note, double gain) const;

    // Chord stab: a bright seven-voice supersaw per note, snapping shut.
    void stab(Bus& bus, long long pos, const std::vector<double>& notes, double gain, double decay) const;

    // Arpeggio pluck: three saws, a quick filter blip.
    void pluck(Bus& bus, long long pos, double note, double gain, double pan) const;

    // Lead: a five-voice saw stack, slightly darker, held for the note's length.
    void lead(Bus& bus, long long pos, long long length, double note, double gain) const;

    // Pad: a six-voice detuned stack per note, wide, slow to rise and to fade.
    void pad(Bus& bus, long long pos, long long length, const std::vector<double>& notes, double gain,
             double attack = 0.35, double release = 0.6) const;

private:
    // Whether a supersaw's note goes through its own low-pass (fl, fr),
    // or leaves filtering to the caller.
    enum class NoteFilter { Own, None };

    Pcg32 generator(std::uint64_t tag, long long pos) const;

    // Supersaw voices for one note: `voices` saws spread in pitch and across the stereo field.
    template <typename Envelope>
    void supersaw(Bus& bus, long long pos, long long length, double note, int voices, double detuneCents, double spread,
                  double gain, Svf& fl, Svf& fr, const Envelope& cutoff, NoteFilter filter) const;
};

} // namespace tools
