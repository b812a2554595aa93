#include "audio/Synth.hpp"

#include "audio/AudioAnalysis.hpp"
#include "common/SeededRandom.hpp"

#include <algorithm>
#include <cmath>
#include <deque>

namespace tools {

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double sr = musicSampleRate;

// The grid: 180 BPM, its first beat at 0.249 s; a sixteenth is exactly 3675 samples.
constexpr long long gridOrigin = 10981;
constexpr long long sixteenth = 3675;

long long at16(long long k)
{
    return gridOrigin + sixteenth * k;
}
long long atSeconds(double t)
{
    return std::llround(t * sr);
}
long long samplesFor(double seconds)
{
    return std::llround(seconds * sr);
}

// Sixteenth indices of the sections.
constexpr long long dropA = 64;   // 5.581 s
constexpr long long morph = 357;  // 30 s
constexpr long long dropB = 369;  // 31 s
constexpr long long outro = 609;  // 51 s
constexpr long long finale = 673; // 56.33 s

double midiHz(double note)
{
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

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

void panGains(double pan, double& gl, double& gr)
{
    const double angle = (pan + 1.0) * pi * 0.25;
    gl = std::cos(angle) * std::sqrt(2.0);
    gr = std::sin(angle) * std::sqrt(2.0);
}

// Band-limited sawtooth (PolyBLEP), -1..1.
struct Saw {
    double phase = 0.0;

    double next(double hz)
    {
        const double dt = hz / sr;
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
        const double g = std::tan(pi * std::min(hz, sr * 0.45) / sr);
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

double noise(Pcg32& rng)
{
    return rng.bipolar();
}

// A short linear fade over the first and last few milliseconds, so no event clicks.
double edges(long long n, long long length, double fadeIn = 0.0015, double fadeOut = 0.01)
{
    const double t = n / sr;
    const double rest = (length - n) / sr;
    return std::min(1.0, t / fadeIn) * std::min(1.0, rest / fadeOut);
}

// Instruments; each writes one event into a bus at its sample position.

struct Instruments {
    std::uint64_t seed;

    Pcg32 generator(std::uint64_t tag, long long pos) const
    {
        return Pcg32(deriveSeed(seed, tag, static_cast<std::uint64_t>(pos)));
    }

    // Kick: sine falling 150 -> 45 Hz, ~300 ms body, 3 ms noise click, tanh.
    void kick(Bus& bus, long long pos, double gain, bool boom = false) const
    {
        Pcg32 rng = generator(1, pos);
        const long long length = samplesFor(boom ? 1.0 : 0.38);
        double phase = 0.0;
        for (long long n = 0; n < length; ++n) {
            const double t = n / sr;
            const double hz = boom ? 34.0 + 116.0 * std::exp(-t / 0.06) : 45.0 + 105.0 * std::exp(-t / 0.035);
            phase += 2.0 * pi * hz / sr;
            const double body = std::sin(phase) * std::exp(-t / (boom ? 0.32 : 0.11));
            const double click = t < 0.003 ? noise(rng) * 0.5 * (1.0 - t / 0.003) : 0.0;
            const double y = std::tanh(1.7 * (body + click)) / std::tanh(1.7) * edges(n, length, 0.0005, 0.02);
            bus.add(pos + n, y * gain, y * gain);
        }
    }

    // Clap: four noise bursts 10 ms apart through a 1.5 kHz band-pass, over a 190 Hz body.
    void clap(Bus& bus, long long pos, double gain) const
    {
        Pcg32 rng = generator(2, pos);
        const long long length = samplesFor(0.35);
        Svf filter;
        filter.set(1500.0, 1.3);
        for (long long n = 0; n < length; ++n) {
            const double t = n / sr;
            double env = 0.0;
            for (int b = 0; b < 4; ++b) {
                const double tb = t - b * 0.0095;
                if (tb >= 0.0)
                    env = std::max(env, std::exp(-tb / (b == 3 ? 0.075 : 0.0055)));
            }
            filter.process(noise(rng));
            const double body = std::sin(2.0 * pi * 190.0 * t) * std::exp(-t / 0.04) * 0.6;
            const double y = (filter.band * 2.2 * env + body) * edges(n, length);
            bus.add(pos + n, y * gain, y * gain);
        }
    }

    // Hats: noise high-passed above 7 kHz, 40 ms closed or 250 ms open.
    void hat(Bus& bus, long long pos, double gain, bool open, double pan) const
    {
        Pcg32 rng = generator(3, pos);
        const long long length = samplesFor(open ? 0.25 : 0.04);
        Svf a, b;
        a.set(7200.0, 0.7);
        b.set(7200.0, 0.7);
        double gl, gr;
        panGains(pan, gl, gr);
        for (long long n = 0; n < length; ++n) {
            const double t = n / sr;
            a.process(noise(rng));
            b.process(a.high);
            const double y = b.high * std::exp(-t / (open ? 0.07 : 0.011)) * edges(n, length, 0.0005, 0.005);
            bus.add(pos + n, y * gain * gl, y * gain * gr);
        }
    }

    // Crash: two decorrelated noise tails high-passed at 4 kHz with a bright onset.
    void crash(Bus& bus, long long pos, double gain) const
    {
        Pcg32 rng = generator(4, pos);
        const long long length = samplesFor(2.4);
        Svf fl, fr;
        fl.set(4000.0, 0.8);
        fr.set(4000.0, 0.8);
        for (long long n = 0; n < length; ++n) {
            const double t = n / sr;
            fl.process(noise(rng));
            fr.process(noise(rng));
            const double env =
                (0.55 * std::exp(-t / 0.04) + 0.45 * std::exp(-t / 0.55)) * edges(n, length, 0.0005, 0.3);
            bus.add(pos + n, fl.high * env * gain, fr.high * env * gain);
        }
    }

    // Riser: noise through a band-pass sweeping 300 Hz -> 9 kHz, swelling to the end.
    void riser(Bus& bus, long long from, long long to, double gain) const
    {
        Pcg32 rng = generator(5, from);
        const long long length = to - from;
        Svf fl, fr;
        for (long long n = 0; n < length; ++n) {
            const double x = static_cast<double>(n) / length;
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

    // Bass: two detuned saws and a sub sine into a resonant low-pass with its own envelope.
    void bass(Bus& bus, long long pos, long long length, double note, double gain) const
    {
        Saw a, b;
        b.phase = 0.37;
        Svf filter;
        const double hz = midiHz(note);
        double sub = 0.0;
        for (long long n = 0; n < length; ++n) {
            const double t = n / sr;
            if (n % 8 == 0)
                filter.set(150.0 + 1500.0 * std::exp(-t / 0.07), 2.4);
            const double osc = 0.5 * (a.next(hz * 1.0035) + b.next(hz / 1.0035));
            filter.process(osc);
            sub += 2.0 * pi * hz * 0.5 / sr;
            const double y = (filter.low + 0.55 * std::sin(sub)) * edges(n, length, 0.002, 0.012);
            bus.add(pos + n, y * gain, y * gain);
        }
    }

    // Supersaw voices for one note: `voices` saws spread in pitch and across the stereo field.
    template <typename Envelope>
    void supersaw(Bus& bus, long long pos, long long length, double note, int voices, double detuneCents, double spread,
                  double gain, Svf& fl, Svf& fr, const Envelope& cutoff, bool filterPerNote) const
    {
        Pcg32 rng = generator(6, pos * 131 + static_cast<long long>(note * 16.0));
        std::vector<Saw> saws(static_cast<std::size_t>(voices));
        std::vector<double> ratio(saws.size()), gl(saws.size()), gr(saws.size());
        for (int v = 0; v < voices; ++v) {
            const double x = voices > 1 ? 2.0 * v / (voices - 1) - 1.0 : 0.0;
            saws[static_cast<std::size_t>(v)].phase = rng.uniform();
            ratio[static_cast<std::size_t>(v)] = std::pow(2.0, x * detuneCents / 1200.0);
            panGains(x * spread, gl[static_cast<std::size_t>(v)], gr[static_cast<std::size_t>(v)]);
        }
        const double hz = midiHz(note);
        const double norm = 1.0 / std::sqrt(static_cast<double>(voices));
        for (long long n = 0; n < length; ++n) {
            double l = 0.0, r = 0.0;
            for (std::size_t v = 0; v < saws.size(); ++v) {
                const double s = saws[v].next(hz * ratio[v]);
                l += s * gl[v];
                r += s * gr[v];
            }
            const double e = cutoff.amplitude(n, length);
            if (filterPerNote) {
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

    struct StabShape {
        double decay;
        double hz(long long n) const { return 700.0 + 6500.0 * std::exp(-(n / sr) / 0.11); }
        double amplitude(long long n, long long length) const
        {
            return std::exp(-(n / sr) / decay) * edges(n, length, 0.002, 0.05);
        }
    };

    // Chord stab: a bright seven-voice supersaw per note, snapping shut.
    void stab(Bus& bus, long long pos, const std::vector<double>& notes, double gain, double decay) const
    {
        const long long length = samplesFor(decay * 5.0);
        for (const double note : notes) {
            Svf fl, fr;
            supersaw(bus, pos, length, note, 7, 28.0, 0.9, gain, fl, fr, StabShape{decay}, true);
        }
    }

    struct PluckShape {
        double hz(long long n) const { return 500.0 + 4200.0 * std::exp(-(n / sr) / 0.05); }
        double amplitude(long long n, long long length) const
        {
            return std::exp(-(n / sr) / 0.13) * edges(n, length, 0.001, 0.03);
        }
    };

    // Arpeggio pluck: three saws, a quick filter blip.
    void pluck(Bus& bus, long long pos, double note, double gain, double pan) const
    {
        const long long length = samplesFor(0.4);
        Svf fl, fr;
        Bus voice(static_cast<std::size_t>(length));
        supersaw(voice, 0, length, note, 3, 9.0, 0.3, gain, fl, fr, PluckShape{}, true);
        double gl, gr;
        panGains(pan, gl, gr);
        for (long long n = 0; n < length; ++n)
            bus.add(pos + n, voice.l[static_cast<std::size_t>(n)] * gl, voice.r[static_cast<std::size_t>(n)] * gr);
    }

    struct LeadShape {
        double hz(long long n) const { return 2400.0 + 2200.0 * std::exp(-(n / sr) / 0.2); }
        double amplitude(long long n, long long length) const { return edges(n, length, 0.006, 0.07); }
    };

    // Lead: a five-voice saw stack, slightly darker, held for the note's length.
    void lead(Bus& bus, long long pos, long long length, double note, double gain) const
    {
        Svf fl, fr;
        supersaw(bus, pos, length, note, 5, 14.0, 0.5, gain, fl, fr, LeadShape{}, true);
    }

    struct PadShape {
        long long attack;
        long long release;
        double hz(long long) const { return 1900.0; }
        double amplitude(long long n, long long length) const
        {
            const double in = std::min(1.0, static_cast<double>(n) / attack);
            const double out = std::min(1.0, static_cast<double>(length - n) / release);
            return in * in * (3.0 - 2.0 * in) * out * out;
        }
    };

    // Pad: a six-voice detuned stack per note, wide, slow to rise and to fade.
    void pad(Bus& bus, long long pos, long long length, const std::vector<double>& notes, double gain,
             double attack = 0.35, double release = 0.6) const
    {
        const long long total = length + samplesFor(release);
        Bus chord(static_cast<std::size_t>(total));
        Svf unused1, unused2;
        for (const double note : notes)
            supersaw(chord, 0, total, note, 6, 17.0, 0.85, gain, unused1, unused2,
                     PadShape{samplesFor(attack), samplesFor(release)}, false);
        Svf fl, fr;
        fl.set(2000.0, 0.7);
        fr.set(2000.0, 0.7);
        for (long long n = 0; n < total; ++n) {
            fl.process(chord.l[static_cast<std::size_t>(n)]);
            fr.process(chord.r[static_cast<std::size_t>(n)]);
            bus.add(pos + n, fl.low, fr.low);
        }
    }
};

// Dotted-eighth ping-pong delay, feedback 0.35, damped in the loop.
void pingPong(const Bus& send, Bus& out, long long delay)
{
    const std::size_t n = send.l.size();
    std::vector<double> lineL(n, 0.0), lineR(n, 0.0);
    double dampL = 0.0, dampR = 0.0;
    const double damp = std::exp(-2.0 * pi * 3500.0 / sr);
    for (std::size_t i = 0; i < n; ++i) {
        const double yl = i >= static_cast<std::size_t>(delay) ? lineL[i - static_cast<std::size_t>(delay)] : 0.0;
        const double yr = i >= static_cast<std::size_t>(delay) ? lineR[i - static_cast<std::size_t>(delay)] : 0.0;
        dampL = (1.0 - damp) * yl + damp * dampL;
        dampR = (1.0 - damp) * yr + damp * dampR;
        lineL[i] = 0.5 * (send.l[i] + send.r[i]) + 0.35 * dampR;
        lineR[i] = 0.35 * dampL;
        out.l[i] += static_cast<float>(yl);
        out.r[i] += static_cast<float>(yr);
    }
}

// Freeverb-style reverb: eight damped combs and four all-passes per side,
// the right side's delays 23 samples longer.
void reverb(const Bus& send, Bus& out)
{
    static constexpr int combLengths[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static constexpr int allpassLengths[4] = {556, 441, 341, 225};
    constexpr double feedback = 0.83, damp = 0.3, inputGain = 0.015, wet = 3.0;
    for (int side = 0; side < 2; ++side) {
        const int extra = side == 0 ? 0 : 23;
        std::vector<std::vector<double>> combs, allpasses;
        for (const int length : combLengths)
            combs.emplace_back(static_cast<std::size_t>(length + extra), 0.0);
        for (const int length : allpassLengths)
            allpasses.emplace_back(static_cast<std::size_t>(length + extra), 0.0);
        std::vector<std::size_t> combAt(8, 0), allpassAt(4, 0);
        std::vector<double> store(8, 0.0);
        std::vector<float>& target = side == 0 ? out.l : out.r;
        for (std::size_t i = 0; i < send.l.size(); ++i) {
            const double input = (send.l[i] + send.r[i]) * inputGain;
            double sum = 0.0;
            for (std::size_t c = 0; c < 8; ++c) {
                const double y = combs[c][combAt[c]];
                store[c] = y * (1.0 - damp) + store[c] * damp;
                combs[c][combAt[c]] = input + store[c] * feedback;
                if (++combAt[c] == combs[c].size())
                    combAt[c] = 0;
                sum += y;
            }
            for (std::size_t a = 0; a < 4; ++a) {
                const double buffered = allpasses[a][allpassAt[a]];
                const double y = -sum + buffered;
                allpasses[a][allpassAt[a]] = sum + buffered * 0.5;
                if (++allpassAt[a] == allpasses[a].size())
                    allpassAt[a] = 0;
                sum = y;
            }
            target[i] += static_cast<float>(sum * wet);
        }
    }
}

// Second-order Butterworth high-pass, run in place on both sides.
void highPass(Bus& bus, double hz)
{
    const double k = std::tan(pi * hz / sr);
    const double q = std::sqrt(0.5);
    const double norm = 1.0 / (1.0 + k / q + k * k);
    const double b0 = norm, b1 = -2.0 * norm, b2 = norm;
    const double a1 = 2.0 * (k * k - 1.0) * norm, a2 = (1.0 - k / q + k * k) * norm;
    for (std::vector<float>* side : {&bus.l, &bus.r}) {
        double z1 = 0.0, z2 = 0.0;
        for (float& x : *side) {
            const double y = b0 * x + z1;
            z1 = b1 * x - a1 * y + z2;
            z2 = b2 * x - a2 * y;
            x = static_cast<float>(y);
        }
    }
}

// Look-ahead peak limiter. The gain needed at each sample is spread over a
// 5 ms window on both sides (a running minimum, then a running mean over half
// of it), so the gain is already down when a peak arrives, and recovers with
// an 80 ms release.
void limit(const Bus& in, Bus& out, double gain, double ceiling)
{
    const std::size_t n = in.l.size();
    const long long look = samplesFor(0.005);
    std::vector<double> need(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double peak = std::max(std::abs(in.l[i]), std::abs(in.r[i])) * gain;
        need[i] = peak > ceiling ? ceiling / peak : 1.0;
    }
    // Running minimum over [i - look, i + look].
    std::vector<double> lowest(n);
    std::deque<std::size_t> window;
    std::size_t next = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t last = std::min(n - 1, i + static_cast<std::size_t>(look));
        for (; next <= last; ++next) {
            while (!window.empty() && need[window.back()] >= need[next])
                window.pop_back();
            window.push_back(next);
        }
        while (window.front() + static_cast<std::size_t>(look) < i)
            window.pop_front();
        lowest[i] = need[window.front()];
    }
    // Running mean over [i - look/2, i + look/2]: smooth, and still below the need at each peak.
    const long long half = look / 2;
    std::vector<double> prefix(n + 1, 0.0);
    for (std::size_t i = 0; i < n; ++i)
        prefix[i + 1] = prefix[i] + lowest[i];
    const double release = std::exp(-1.0 / (0.08 * sr));
    double smooth = 1.0;
    for (std::size_t i = 0; i < n; ++i) {
        const long long lo = std::max<long long>(0, static_cast<long long>(i) - half);
        const long long hi = std::min<long long>(static_cast<long long>(n) - 1, static_cast<long long>(i) + half);
        const double mean = (prefix[static_cast<std::size_t>(hi + 1)] - prefix[static_cast<std::size_t>(lo)]) /
                            static_cast<double>(hi - lo + 1);
        smooth = std::min(mean, release * smooth + (1.0 - release) * mean);
        const double g = gain * smooth;
        out.l[i] = static_cast<float>(std::clamp(in.l[i] * g, -ceiling, ceiling));
        out.r[i] = static_cast<float>(std::clamp(in.r[i] * g, -ceiling, ceiling));
    }
}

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

struct Mix {
    Bus drums, bass, pad, synths, fx, delaySend, reverbSend;
    std::vector<long long> kicks;

    explicit Mix(std::size_t n) : drums(n), bass(n), pad(n), synths(n), fx(n), delaySend(n), reverbSend(n) {}
};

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

void kickAt(const Instruments& in, Mix& mix, long long pos, double gain, bool boom = false)
{
    in.kick(mix.drums, pos, gain, boom);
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
    kickAt(in, mix, pos, 1.0, true);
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
                in.hat(mix.drums, pos, 0.16, true, 0.25);
            else if (!parts.halfTime || inBeat == 0)
                in.hat(mix.drums, pos, inBeat == 0 ? 0.07 : 0.1, false, s % 2 == 0 ? -0.35 : 0.35);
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

void arrange(const Instruments& in, Mix& mix)
{
    const auto& chords = progression();
    auto chordOf = [&chords](long long barIndex) -> const Chord& {
        return chords[static_cast<std::size_t>(barIndex % 4)];
    };

    // Opening: the ten beats, each a kick and a stab, over a rising pad.
    static constexpr long long openingBeats[10] = {0, 8, 16, 20, 22, 32, 40, 48, 52, 54};
    for (const long long s : openingBeats) {
        const Chord& chord = chordOf(s / 16);
        kickAt(in, mix, at16(s), 0.95, s == 0);
        stabWithSends(in, mix, at16(s), chord.stab, 0.3, s == 0 ? 0.35 : 0.2);
        in.hat(mix.drums, at16(s), 0.08, false, 0.0);
    }
    for (long long bar = 0; bar < 4; ++bar)
        padBar(in, mix, bar * 16, chordOf(bar), 0.05 + 0.02 * bar);
    in.riser(mix.fx, at16(40), at16(dropA), 0.3);

    // Drop A, 5.58 s to 30 s: the tile field.
    sectionHit(in, mix, at16(dropA), chordOf(0), 0.3);
    for (long long bar = 0; bar < 18; ++bar) {
        const long long start = dropA + bar * 16;
        GrooveParts parts;
        parts.clap = bar >= 4;
        parts.arp = bar >= 6;
        parts.stabs = bar >= 12 && bar < 17;
        parts.bass = bar < 17;
        if (bar == 17)
            parts.lastSixteenth = 12; // the drums stop for the break before 30 s
        grooveBar(in, mix, start, chordOf(bar), parts);
        padBar(in, mix, start, chordOf(bar), 0.06);
    }
    // A clap roll into the break.
    for (long long s = dropA + 17 * 16 + 8; s <= morph - 2; ++s)
        clapAt(in, mix, at16(s), 0.18 + 0.04 * static_cast<double>(s - (dropA + 17 * 16 + 8)));
    in.riser(mix.fx, at16(dropA + 15 * 16), at16(morph), 0.3);

    // 30 s: the morph. A hit, a swell across the second, a hit at 31 s.
    sectionHit(in, mix, atSeconds(30.0), chordOf(0), 0.45);
    in.riser(mix.fx, at16(morph + 2), at16(dropB), 0.35);
    padBar(in, mix, morph, chordOf(0), 0.05, dropB - morph);

    // Drop B, 31 s to 51 s: the logo.
    sectionHit(in, mix, atSeconds(31.0), chordOf(0), 0.35);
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
    // The build: a clap roll that speeds up, then the four zoom stabs.
    for (long long s = dropB + 12 * 16; s < dropB + 13 * 16 + 4; s += (s < dropB + 12 * 16 + 8 ? 2 : 1))
        clapAt(in, mix, at16(s), 0.15 + 0.012 * static_cast<double>(s - (dropB + 12 * 16)));
    in.riser(mix.fx, at16(dropB + 11 * 16), at16(dropB + 13 * 16 + 4), 0.3);
    static constexpr double zoomStabs[4] = {49.534, 49.868, 50.202, 50.536};
    for (int i = 0; i < 4; ++i) {
        const long long pos = atSeconds(zoomStabs[i]);
        kickAt(in, mix, pos, 1.0);
        clapAt(in, mix, pos, 0.4);
        stabWithSends(in, mix, pos, chords[static_cast<std::size_t>(i)].stab, 0.34, 0.16);
    }
    in.riser(mix.fx, atSeconds(50.6), atSeconds(51.0), 0.25);

    // Outro, 51 s on: the text. Half time, then the last chord rings out.
    sectionHit(in, mix, atSeconds(51.0), chordOf(0), 0.4);
    for (long long bar = 0; bar < 4; ++bar) {
        const long long start = outro + bar * 16;
        GrooveParts parts;
        parts.halfTime = true;
        parts.clap = true;
        parts.arp = true;
        grooveBar(in, mix, start, chordOf(bar), parts);
        padBar(in, mix, start, chordOf(bar), 0.06);
    }
    sectionHit(in, mix, at16(finale), chordOf(0), 0.9);
    Bus last(static_cast<std::size_t>(samplesFor(3.2)));
    in.pad(last, 0, samplesFor(1.4), chordOf(0).pad, 0.07, 0.05, 1.6);
    for (std::size_t n = 0; n < last.l.size(); ++n) {
        mix.pad.add(at16(finale) + static_cast<long long>(n), last.l[n], last.r[n]);
        mix.reverbSend.add(at16(finale) + static_cast<long long>(n), last.l[n] * 0.5, last.r[n] * 0.5);
    }
}

// Ducking: bass, pad and reverb dip after each kick, 1 - 0.7 exp(-t / 80 ms).
std::vector<float> duckCurve(const std::vector<long long>& kicks, std::size_t n)
{
    std::vector<float> curve(n, 1.0f);
    const long long span = samplesFor(0.5);
    for (const long long k : kicks) {
        for (long long i = std::max<long long>(0, k); i < std::min<long long>(static_cast<long long>(n), k + span);
             ++i) {
            const double g = 1.0 - 0.7 * std::exp(-static_cast<double>(i - k) / (0.08 * sr));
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
    pingPong(mix.delaySend, delayReturn, sixteenth * 3);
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
    highPass(sum, 25.0);
    // The ending: a short fade into silence before the end of the music.
    const long long fadeFrom = samplesFor(musicEndSeconds - 0.8), fadeTo = samplesFor(musicEndSeconds);
    for (long long i = fadeFrom; i < static_cast<long long>(length); ++i) {
        const double x = std::min(1.0, static_cast<double>(i - fadeFrom) / static_cast<double>(fadeTo - fadeFrom));
        const float g = static_cast<float>(0.5 + 0.5 * std::cos(pi * x));
        sum.l[static_cast<std::size_t>(i)] *= g;
        sum.r[static_cast<std::size_t>(i)] *= g;
    }

    // Level: find the gain that puts the limited signal at the target loudness.
    MasteredSong song;
    Bus out(length);
    double gain = std::pow(10.0, (settings.targetLoudness - integratedLoudness(sum.l, sum.r, musicSampleRate)) / 20.0);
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
            const long long v = std::llround(x * 32767.0 + (i < static_cast<std::size_t>(fadeTo) ? tpdf : 0.0));
            song.pcm.samples[i * 2 + static_cast<std::size_t>(c)] =
                static_cast<std::int16_t>(std::clamp<long long>(v, -32766, 32766));
        }
    }
    song.left = std::move(out.l);
    song.right = std::move(out.r);
    return song;
}

} // namespace tools
