/*
 * Renders drums, bass and chords by computing each event sample by sample and adding it into a
 * Bus, so overlapping events sum. Noise and random start phases come from generator, which seeds a
 * new Pcg32 from the seed, a tag for the kind of sound and a position, so an event does not depend
 * on what was rendered before it. stab, pluck, lead and pad share supersaw, which takes its
 * envelopes from a small shape struct. pluck and pad render into a Bus of their own first, to pan
 * or filter the whole sound.
 */
#include "audio/Instruments.hpp"

#include <algorithm>
#include <cmath>

namespace tools {

namespace {

// Note 69 is 440 Hz and 12 steps double it, so 57 gives 220 Hz; fractions of a step are allowed.
double midiHz(double note)
{
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

// The envelopes of the supersaw instruments: the filter's cutoff in Hz and
// the amplitude at sample n of an event.
struct StabShape {
    // Time constant in seconds. stab renders five of them, by which point the level is down to
    // about 0.7 percent.
    double decay;
    double hz(long long n) const { return 700.0 + 6500.0 * std::exp(-(n / sampleRate) / 0.11); }
    double amplitude(long long n, long long length) const
    {
        return std::exp(-(n / sampleRate) / decay) * edges(n, length, 0.002, 0.05);
    }
};

struct PluckShape {
    double hz(long long n) const { return 500.0 + 4200.0 * std::exp(-(n / sampleRate) / 0.05); }
    double amplitude(long long n, long long length) const
    {
        return std::exp(-(n / sampleRate) / 0.13) * edges(n, length, 0.001, 0.03);
    }
};

// Has no decay of its own: the note holds full level between its 6 ms fade-in and 70 ms fade-out.
struct LeadShape {
    double hz(long long n) const { return 2400.0 + 2200.0 * std::exp(-(n / sampleRate) / 0.2); }
    double amplitude(long long n, long long length) const { return edges(n, length, 0.006, 0.07); }
};

struct PadShape {
    // Both are in samples and are used as divisors, so they must be above zero.
    long long attack;
    long long release;
    // pad uses NoteFilter::None, so this is not called at run time, but supersaw's template needs
    // it to compile.
    double hz(long long) const { return 1900.0; }
    double amplitude(long long n, long long length) const
    {
        const double in = std::min(1.0, static_cast<double>(n) / attack);
        const double out = std::min(1.0, static_cast<double>(length - n) / release);
        // The attack is an S-curve and the release a square: halfway through, the attack is at 0.5
        // and the release at 0.25.
        return in * in * (3.0 - 2.0 * in) * out * out;
    }
};

} // namespace

Pcg32 Instruments::generator(std::uint64_t tag, long long pos) const
{
    return Pcg32(deriveSeed(seed, tag, static_cast<std::uint64_t>(pos)));
}

void Instruments::kick(Bus& bus, long long pos, double gain, Kick kind) const
{
    const bool boom = kind == Kick::Boom;
    Pcg32 rng = generator(1, pos);
    const long long length = samplesFor(boom ? 1.0 : 0.38);
    double phase = 0.0;
    for (long long n = 0; n < length; ++n) {
        const double t = n / sampleRate;
        const double hz = boom ? 34.0 + 116.0 * std::exp(-t / 0.06) : 45.0 + 105.0 * std::exp(-t / 0.035);
        // The pitch falls as the sound plays, so the phase is summed step by step; computing it as
        // frequency times t would bend the sweep. Both kinds start at 150 Hz and sink towards 34
        // or 45 Hz.
        phase += 2.0 * Pi::value * hz / sampleRate;
        const double body = std::sin(phase) * std::exp(-t / (boom ? 0.32 : 0.11));
        const double click = t < 0.003 ? noise(rng) * 0.5 * (1.0 - t / 0.003) : 0.0;
        // Dividing by tanh(1.7) maps an input of 1 back to 1, so the saturation adds drive without
        // lowering the peak.
        const double y = std::tanh(1.7 * (body + click)) / std::tanh(1.7) * edges(n, length, 0.0005, 0.02);
        bus.add(pos + n, y * gain, y * gain);
    }
}

void Instruments::clap(Bus& bus, long long pos, double gain) const
{
    Pcg32 rng = generator(2, pos);
    const long long length = samplesFor(0.35);
    Svf filter;
    filter.set(1500.0, 1.3);
    for (long long n = 0; n < length; ++n) {
        const double t = n / sampleRate;
        double env = 0.0;
        // Four bursts start 9.5 ms apart, and the last rings longest. Taking the maximum rather
        // than the sum keeps env at or below 1 where they overlap.
        for (int b = 0; b < 4; ++b) {
            const double tb = t - b * 0.0095;
            if (tb >= 0.0)
                env = std::max(env, std::exp(-tb / (b == 3 ? 0.075 : 0.0055)));
        }
        filter.process(noise(rng));
        const double body = std::sin(2.0 * Pi::value * 190.0 * t) * std::exp(-t / 0.04) * 0.6;
        const double y = (filter.band * 2.2 * env + body) * edges(n, length);
        bus.add(pos + n, y * gain, y * gain);
    }
}

void Instruments::hat(Bus& bus, long long pos, double gain, Hat kind, double pan) const
{
    const bool open = kind == Hat::Open;
    Pcg32 rng = generator(3, pos);
    const long long length = samplesFor(open ? 0.25 : 0.04);
    // Run one after the other, the two high-passes cut twice as steeply below 7200 Hz as one
    // would.
    Svf a, b;
    a.set(7200.0, 0.7);
    b.set(7200.0, 0.7);
    double gl, gr;
    panGains(pan, gl, gr);
    for (long long n = 0; n < length; ++n) {
        const double t = n / sampleRate;
        a.process(noise(rng));
        b.process(a.high);
        const double y = b.high * std::exp(-t / (open ? 0.07 : 0.011)) * edges(n, length, 0.0005, 0.005);
        bus.add(pos + n, y * gain * gl, y * gain * gr);
    }
}

void Instruments::crash(Bus& bus, long long pos, double gain) const
{
    Pcg32 rng = generator(4, pos);
    const long long length = samplesFor(2.4);
    Svf fl, fr;
    fl.set(4000.0, 0.8);
    fr.set(4000.0, 0.8);
    for (long long n = 0; n < length; ++n) {
        const double t = n / sampleRate;
        // Each side draws its own noise, which makes the crash wide. Both draws share one
        // generator, so their order is part of the sound.
        fl.process(noise(rng));
        fr.process(noise(rng));
        const double env = (0.55 * std::exp(-t / 0.04) + 0.45 * std::exp(-t / 0.55)) * edges(n, length, 0.0005, 0.3);
        bus.add(pos + n, fl.high * env * gain, fr.high * env * gain);
    }
}

void Instruments::riser(Bus& bus, long long from, long long to, double gain) const
{
    Pcg32 rng = generator(5, from);
    const long long length = to - from;
    Svf fl, fr;
    for (long long n = 0; n < length; ++n) {
        const double x = static_cast<double>(n) / length;
        // set computes a tangent, so it runs only every 16 samples. It must run at n = 0, because
        // a new Svf has zero coefficients. The cutoff rises by equal ratios from 300 Hz towards
        // 9000 Hz, passing about 1643 Hz halfway, and the right side lags slightly.
        if (n % 16 == 0) {
            fl.set(300.0 * std::pow(30.0, x), 2.5);
            fr.set(300.0 * std::pow(30.0, x * 0.98), 2.5);
        }
        fl.process(noise(rng));
        fr.process(noise(rng));
        const double env = x * x * x * edges(n, length, 0.01, 0.004);
        bus.add(from + n, fl.band * env * gain, fr.band * env * gain);
    }
}

void Instruments::bass(Bus& bus, long long pos, long long length, double note, double gain) const
{
    Saw a, b;
    b.phase = 0.37;
    Svf filter;
    const double hz = midiHz(note);
    double sub = 0.0;
    for (long long n = 0; n < length; ++n) {
        const double t = n / sampleRate;
        if (n % 8 == 0)
            filter.set(150.0 + 1500.0 * std::exp(-t / 0.07), 2.4);
        // The two saws sit about 6 cents above and below the note and beat slowly against each
        // other. The sine added below is an octave lower and bypasses the filter.
        const double osc = 0.5 * (a.next(hz * 1.0035) + b.next(hz / 1.0035));
        filter.process(osc);
        sub += 2.0 * Pi::value * hz * 0.5 / sampleRate;
        const double y = (filter.low + 0.55 * std::sin(sub)) * edges(n, length, 0.002, 0.012);
        bus.add(pos + n, y * gain, y * gain);
    }
}

template <typename Envelope>
void Instruments::supersaw(Bus& bus, long long pos, long long length, double note, int voices, double detuneCents,
                           double spread, double gain, Svf& fl, Svf& fr, const Envelope& cutoff,
                           NoteFilter filter) const
{
    // The note is part of the seed, so the notes of a chord at one position get different phases.
    // pluck and pad pass position 0, so there a repeated note starts with the same phases each
    // time.
    Pcg32 rng = generator(6, pos * 131 + static_cast<long long>(note * 16.0));
    std::vector<Saw> saws(static_cast<std::size_t>(voices));
    std::vector<double> ratio(saws.size()), gl(saws.size()), gr(saws.size());
    for (int v = 0; v < voices; ++v) {
        // Spreads the voices evenly over -1 to 1, which sets both detune and pan: three voices get
        // -1, 0 and 1. A single voice takes 0, avoiding a division by zero.
        const double x = voices > 1 ? 2.0 * v / (voices - 1) - 1.0 : 0.0;
        saws[static_cast<std::size_t>(v)].phase = rng.uniform();
        ratio[static_cast<std::size_t>(v)] = std::pow(2.0, x * detuneCents / 1200.0);
        panGains(x * spread, gl[static_cast<std::size_t>(v)], gr[static_cast<std::size_t>(v)]);
    }
    const double hz = midiHz(note);
    // Voices with unrelated phases add in power, so the square root keeps the loudness about the
    // same for any number of voices.
    const double norm = 1.0 / std::sqrt(static_cast<double>(voices));
    for (long long n = 0; n < length; ++n) {
        double l = 0.0, r = 0.0;
        for (std::size_t v = 0; v < saws.size(); ++v) {
            const double s = saws[v].next(hz * ratio[v]);
            l += s * gl[v];
            r += s * gr[v];
        }
        const double e = cutoff.amplitude(n, length);
        // The filters belong to the caller and keep their state in fl and fr, so each note needs a
        // fresh pair. With NoteFilter::None they are left untouched.
        if (filter == NoteFilter::Own) {
            if (n % 8 == 0) {
                fl.set(cutoff.hz(n), 0.8);
                fr.set(cutoff.hz(n), 0.8);
            }
            fl.process(l);
            fr.process(r);
            l = fl.low;
            r = fr.low;
        }
        bus.add(pos + n, l * norm * e * gain, r * norm * e * gain);
    }
}

void Instruments::stab(Bus& bus, long long pos, const std::vector<double>& notes, double gain, double decay) const
{
    const long long length = samplesFor(decay * 5.0);
    for (const double note : notes) {
        Svf fl, fr;
        supersaw(bus, pos, length, note, 7, 28.0, 0.9, gain, fl, fr, StabShape{decay}, NoteFilter::Own);
    }
}

void Instruments::pluck(Bus& bus, long long pos, double note, double gain, double pan) const
{
    const long long length = samplesFor(0.4);
    Svf fl, fr;
    // supersaw places its voices around the centre and takes no pan, so the note is rendered apart
    // and its sides are scaled afterwards.
    Bus voice(static_cast<std::size_t>(length));
    supersaw(voice, 0, length, note, 3, 9.0, 0.3, gain, fl, fr, PluckShape{}, NoteFilter::Own);
    double gl, gr;
    panGains(pan, gl, gr);
    for (long long n = 0; n < length; ++n)
        bus.add(pos + n, voice.l[static_cast<std::size_t>(n)] * gl, voice.r[static_cast<std::size_t>(n)] * gr);
}

void Instruments::lead(Bus& bus, long long pos, long long length, double note, double gain) const
{
    Svf fl, fr;
    supersaw(bus, pos, length, note, 5, 14.0, 0.5, gain, fl, fr, LeadShape{}, NoteFilter::Own);
}

void Instruments::pad(Bus& bus, long long pos, long long length, const std::vector<double>& notes, double gain,
                      double attack, double release) const
{
    // The release is added after length, so the chord holds full level up to length and only then
    // fades.
    const long long total = length + samplesFor(release);
    Bus chord(static_cast<std::size_t>(total));
    Svf unused1, unused2;
    for (const double note : notes)
        supersaw(chord, 0, total, note, 6, 17.0, 0.85, gain, unused1, unused2,
                 PadShape{samplesFor(attack), samplesFor(release)}, NoteFilter::None);
    // One pair filters the summed chord. With fixed coefficients the filter is linear, so the
    // result matches filtering each note, at the cost of one. The gain is already in the chord.
    Svf fl, fr;
    fl.set(2000.0, 0.7);
    fr.set(2000.0, 0.7);
    for (long long n = 0; n < total; ++n) {
        fl.process(chord.l[static_cast<std::size_t>(n)]);
        fr.process(chord.r[static_cast<std::size_t>(n)]);
        bus.add(pos + n, fl.low, fr.low);
    }
}

} // namespace tools
