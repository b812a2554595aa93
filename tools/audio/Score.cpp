#include "audio/Score.hpp"

namespace tools {

namespace {

long long at16(long long k)
{
    return gridOrigin + sixteenth * k;
}

// The index of the sixteenth nearest to a music time at or after the grid's origin.
constexpr long long sixteenthAt(float seconds)
{
    return (samplesFor(seconds) - gridOrigin + sixteenth / 2) / sixteenth;
}

// Sixteenth indices of the sections: each starts on the sixteenth nearest
// its scene change, except the finale, which only the music has.
constexpr long long dropA = sixteenthAt(ShowTimes::scene1);
constexpr long long morph = sixteenthAt(ShowTimes::scene1_5);
constexpr long long dropB = sixteenthAt(ShowTimes::scene2);
constexpr long long outro = sixteenthAt(ShowTimes::scene3);
constexpr long long finale = 673; // 56.33 s

struct Chord {
    std::vector<double> pad;
    std::vector<double> stab;
    double root;
    std::vector<double> arp;
    std::vector<double> melody; // five notes for the tresillo figure
};

// i - VI - III - VII in F minor: Fm, Db, Ab, Eb.
const std::vector<Chord>& progression()
{
    static const std::vector<Chord> chords = {
        {{65, 68, 72}, {60, 65, 68, 72, 77}, 41, {77, 80, 84, 89, 84, 80}, {72, 68, 72, 75, 77}},
        {{65, 68, 73}, {61, 65, 68, 73, 77}, 37, {77, 80, 85, 89, 85, 80}, {73, 72, 68, 73, 77}},
        {{63, 68, 72}, {60, 63, 68, 72, 75}, 44, {75, 80, 84, 87, 84, 80}, {72, 75, 80, 79, 75}},
        {{63, 67, 70}, {58, 63, 67, 70, 75}, 39, {75, 79, 82, 87, 82, 79}, {70, 67, 70, 74, 75}},
    };
    return chords;
}

// The chord of bar `barIndex` of a section: the progression over and over.
const Chord& chordOf(long long barIndex)
{
    const std::vector<Chord>& chords = progression();
    return chords[static_cast<std::size_t>(barIndex % 4)];
}

// A chord stab that also feeds the delay and the reverb.
void stabWithSends(const Instruments& in, Mix& mix, long long pos, const std::vector<double>& notes, double gain,
                   double decay)
{
    Bus stab(static_cast<std::size_t>(samplesFor(decay * 5.0)));
    in.stab(stab, 0, notes, gain, decay);
    for (std::size_t n = 0; n < stab.l.size(); ++n) {
        const long long i = pos + static_cast<long long>(n);
        mix.synths.add(i, stab.l[n], stab.r[n]);
        mix.delaySend.add(i, stab.l[n] * 0.25, stab.r[n] * 0.25);
        mix.reverbSend.add(i, stab.l[n] * 0.5, stab.r[n] * 0.5);
    }
}

void kickAt(const Instruments& in, Mix& mix, long long pos, double gain, Kick kind = Kick::Short)
{
    in.kick(mix.drums, pos, gain, kind);
    mix.kicks.push_back(pos);
}

void clapAt(const Instruments& in, Mix& mix, long long pos, double gain)
{
    Bus clap(static_cast<std::size_t>(samplesFor(0.35)));
    in.clap(clap, 0, gain);
    for (std::size_t n = 0; n < clap.l.size(); ++n) {
        mix.drums.add(pos + static_cast<long long>(n), clap.l[n], clap.r[n]);
        mix.reverbSend.add(pos + static_cast<long long>(n), clap.l[n] * 0.6, clap.r[n] * 0.6);
    }
}

// A section hit: boom kick, crash, clap and a long stab.
void sectionHit(const Instruments& in, Mix& mix, long long pos, const Chord& chord, double decay)
{
    kickAt(in, mix, pos, 1.0, Kick::Boom);
    in.crash(mix.fx, pos, 0.5);
    clapAt(in, mix, pos, 0.55);
    stabWithSends(in, mix, pos, chord.stab, 0.4, decay);
}

// One bar of groove starting at sixteenth `bar`.
struct GrooveParts {
    bool kick = true;
    bool halfTime = false;
    bool clap = false;
    bool hats = true;
    bool bass = true;
    bool arp = false;
    bool lead = false;
    bool stabs = false;
    int lastSixteenth = 16; // the bar is cut after this many sixteenths
};

void grooveBar(const Instruments& in, Mix& mix, long long bar, const Chord& chord, const GrooveParts& parts)
{
    for (int s = 0; s < parts.lastSixteenth; ++s) {
        const long long pos = at16(bar + s);
        const int inBeat = s % 4;
        if (parts.kick && inBeat == 0 && (!parts.halfTime || s % 8 == 0))
            kickAt(in, mix, pos, 0.92);
        if (parts.clap && ((!parts.halfTime && (s == 4 || s == 12)) || (parts.halfTime && s == 8)))
            clapAt(in, mix, pos, 0.42);
        if (parts.hats) {
            if (inBeat == 2)
                in.hat(mix.drums, pos, 0.16, Hat::Open, 0.25);
            else if (!parts.halfTime || inBeat == 0)
                in.hat(mix.drums, pos, inBeat == 0 ? 0.07 : 0.1, Hat::Closed, s % 2 == 0 ? -0.35 : 0.35);
        }
        if (parts.bass) {
            if (parts.halfTime) {
                if (s == 0)
                    in.bass(mix.bass, pos, sixteenth * 14, chord.root, 0.3);
            } else if (inBeat == 2 || (inBeat == 3 && s == 15)) {
                in.bass(mix.bass, pos, sixteenth * 3 / 2, chord.root + (s == 15 ? 12 : 0), 0.36);
            }
        }
        if (parts.arp) {
            const double note = chord.arp[static_cast<std::size_t>(s) % chord.arp.size()];
            Bus pluck(static_cast<std::size_t>(samplesFor(0.4)));
            in.pluck(pluck, 0, note, parts.halfTime ? 0.09 : 0.12, s % 2 == 0 ? -0.4 : 0.4);
            for (std::size_t n = 0; n < pluck.l.size(); ++n) {
                mix.synths.add(pos + static_cast<long long>(n), pluck.l[n], pluck.r[n]);
                mix.delaySend.add(pos + static_cast<long long>(n), pluck.l[n] * 0.5, pluck.r[n] * 0.5);
                mix.reverbSend.add(pos + static_cast<long long>(n), pluck.l[n] * 0.3, pluck.r[n] * 0.3);
            }
        }
        if (parts.stabs && (s == 0 || s == 6 || s == 10))
            stabWithSends(in, mix, pos, chord.stab, 0.2, 0.12);
    }
    if (parts.lead) {
        static constexpr int onsets[6] = {0, 3, 6, 10, 12, 16};
        for (int k = 0; k < 5; ++k) {
            const long long pos = at16(bar + onsets[k]);
            const long long length = sixteenth * (onsets[k + 1] - onsets[k]) - samplesFor(0.02);
            Bus note(static_cast<std::size_t>(length));
            in.lead(note, 0, length, chord.melody[static_cast<std::size_t>(k)], 0.16);
            for (std::size_t n = 0; n < note.l.size(); ++n) {
                mix.synths.add(pos + static_cast<long long>(n), note.l[n], note.r[n]);
                mix.delaySend.add(pos + static_cast<long long>(n), note.l[n] * 0.35, note.r[n] * 0.35);
                mix.reverbSend.add(pos + static_cast<long long>(n), note.l[n] * 0.35, note.r[n] * 0.35);
            }
        }
    }
}

void padBar(const Instruments& in, Mix& mix, long long bar, const Chord& chord, double gain, long long sixteenths = 16)
{
    Bus pad(static_cast<std::size_t>(sixteenth * sixteenths + samplesFor(0.6)));
    in.pad(pad, 0, sixteenth * sixteenths, chord.pad, gain);
    const long long pos = at16(bar);
    for (std::size_t n = 0; n < pad.l.size(); ++n) {
        mix.pad.add(pos + static_cast<long long>(n), pad.l[n], pad.r[n]);
        mix.reverbSend.add(pos + static_cast<long long>(n), pad.l[n] * 0.4, pad.r[n] * 0.4);
    }
}

// Opening: each of the show's beats a kick and a stab on its sixteenth,
// the first (the grid's origin) the longest, over a rising pad.
void playOpening(const Instruments& in, Mix& mix)
{
    for (const float beat : ShowTimes::beats) {
        const long long s = sixteenthAt(beat);
        const Chord& chord = chordOf(s / 16);
        kickAt(in, mix, at16(s), 0.95, s == 0 ? Kick::Boom : Kick::Short);
        stabWithSends(in, mix, at16(s), chord.stab, 0.3, s == 0 ? 0.35 : 0.2);
        in.hat(mix.drums, at16(s), 0.08, Hat::Closed, 0.0);
    }
    for (long long bar = 0; bar < 4; ++bar)
        padBar(in, mix, bar * 16, chordOf(bar), 0.05 + 0.02 * bar);
    in.riser(mix.fx, at16(40), at16(dropA), 0.3);
}

// Drop A, from scene 1 to the morph: the tile field, then a clap roll into
// the break.
void playDropA(const Instruments& in, Mix& mix)
{
    sectionHit(in, mix, at16(dropA), chordOf(0), 0.3);
    for (long long bar = 0; bar < 18; ++bar) {
        const long long start = dropA + bar * 16;
        GrooveParts parts;
        parts.clap = bar >= 4;
        parts.arp = bar >= 6;
        parts.stabs = bar >= 12 && bar < 17;
        parts.bass = bar < 17;
        if (bar == 17)
            parts.lastSixteenth = 12; // the drums stop for the break before the morph
        grooveBar(in, mix, start, chordOf(bar), parts);
        padBar(in, mix, start, chordOf(bar), 0.06);
    }
    for (long long s = dropA + 17 * 16 + 8; s <= morph - 2; ++s)
        clapAt(in, mix, at16(s), 0.18 + 0.04 * static_cast<double>(s - (dropA + 17 * 16 + 8)));
    in.riser(mix.fx, at16(dropA + 15 * 16), at16(morph), 0.3);
}

// The morph: a hit, a swell across it, a hit as the logo scene starts.
void playMorph(const Instruments& in, Mix& mix)
{
    sectionHit(in, mix, samplesFor(ShowTimes::scene1_5), chordOf(0), 0.45);
    in.riser(mix.fx, at16(morph + 2), at16(dropB), 0.35);
    padBar(in, mix, morph, chordOf(0), 0.05, dropB - morph);
}

// Drop B, from scene 2 to scene 3: the logo. It ends in the build: a clap
// roll that speeds up, then a stab on each zoom step.
void playDropB(const Instruments& in, Mix& mix)
{
    sectionHit(in, mix, samplesFor(ShowTimes::scene2), chordOf(0), 0.35);
    for (long long bar = 0; bar < 15; ++bar) {
        const long long start = dropB + bar * 16;
        GrooveParts parts;
        parts.clap = true;
        parts.arp = bar < 12;
        parts.lead = bar >= 4 && bar < 12;
        parts.stabs = bar < 4;
        if (bar == 13)
            parts.lastSixteenth = 1;
        if (bar >= 14)
            break;
        grooveBar(in, mix, start, chordOf(bar), parts);
        padBar(in, mix, start, chordOf(bar), 0.06, bar == 13 ? 12 : 16);
    }
    for (long long s = dropB + 12 * 16; s < dropB + 13 * 16 + 4; s += (s < dropB + 12 * 16 + 8 ? 2 : 1))
        clapAt(in, mix, at16(s), 0.15 + 0.012 * static_cast<double>(s - (dropB + 12 * 16)));
    in.riser(mix.fx, at16(dropB + 11 * 16), at16(dropB + 13 * 16 + 4), 0.3);
    for (int step = 0; step < ShowTimes::zoomSteps; ++step) {
        const long long pos = samplesFor(ShowTimes::zoomStepAt(step));
        kickAt(in, mix, pos, 1.0);
        clapAt(in, mix, pos, 0.4);
        stabWithSends(in, mix, pos, chordOf(step).stab, 0.34, 0.16);
    }
    in.riser(mix.fx, samplesFor(ShowTimes::scene3 - 0.4), samplesFor(ShowTimes::scene3), 0.25);
}

// Outro, from scene 3 on: the text, in half time.
void playOutro(const Instruments& in, Mix& mix)
{
    sectionHit(in, mix, samplesFor(ShowTimes::scene3), chordOf(0), 0.4);
    for (long long bar = 0; bar < 4; ++bar) {
        const long long start = outro + bar * 16;
        GrooveParts parts;
        parts.halfTime = true;
        parts.clap = true;
        parts.arp = true;
        grooveBar(in, mix, start, chordOf(bar), parts);
        padBar(in, mix, start, chordOf(bar), 0.06);
    }
}

// The finale, which only the music has: a last hit, and the last chord
// rings out.
void playFinale(const Instruments& in, Mix& mix)
{
    sectionHit(in, mix, at16(finale), chordOf(0), 0.9);
    Bus last(static_cast<std::size_t>(samplesFor(3.2)));
    in.pad(last, 0, samplesFor(1.4), chordOf(0).pad, 0.07, 0.05, 1.6);
    for (std::size_t n = 0; n < last.l.size(); ++n) {
        mix.pad.add(at16(finale) + static_cast<long long>(n), last.l[n], last.r[n]);
        mix.reverbSend.add(at16(finale) + static_cast<long long>(n), last.l[n] * 0.5, last.r[n] * 0.5);
    }
}

} // namespace

// The sections in the order of the song; the buses sum in this order.
void arrange(const Instruments& in, Mix& mix)
{
    playOpening(in, mix);
    playDropA(in, mix);
    playMorph(in, mix);
    playDropB(in, mix);
    playOutro(in, mix);
    playFinale(in, mix);
}

} // namespace tools
