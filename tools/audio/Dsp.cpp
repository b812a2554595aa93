/*
 * Runs effects over whole stereo buses, sample by sample, with delay lines and filter memories
 * that start at zero in each call. pingPong and reverb add their wet signal to what out already
 * holds, highPass rewrites its bus in place, and limit overwrites out. The loops index the vectors
 * directly, without the bounds check of Bus::add, so out must be at least as long as the input.
 */
#include "audio/Dsp.hpp"

#include <deque>

namespace tools {

void pingPong(const Bus& send, Bus& out, long long delay)
{
    // The lines are as long as the signal, so they need no wrap-around.
    const std::size_t n = send.l.size();
    std::vector<double> lineL(n, 0.0), lineR(n, 0.0);
    double dampL = 0.0, dampR = 0.0;
    const double damp = std::exp(-2.0 * Pi::value * 3500.0 / sampleRate);
    for (std::size_t i = 0; i < n; ++i) {
        const double yl = i >= static_cast<std::size_t>(delay) ? lineL[i - static_cast<std::size_t>(delay)] : 0.0;
        const double yr = i >= static_cast<std::size_t>(delay) ? lineR[i - static_cast<std::size_t>(delay)] : 0.0;
        dampL = (1.0 - damp) * yl + damp * dampL;
        dampR = (1.0 - damp) * yr + damp * dampR;
        // The mono input enters the left line only, and each line feeds the other. Before damping,
        // an impulse returns left at one delay with gain 1, right at two with 0.35 and left at
        // three with 0.1225.
        lineL[i] = 0.5 * (send.l[i] + send.r[i]) + 0.35 * dampR;
        lineR[i] = 0.35 * dampL;
        out.l[i] += static_cast<float>(yl);
        out.r[i] += static_cast<float>(yr);
    }
}

void reverb(const Bus& send, Bus& out)
{
    static constexpr int combLengths[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static constexpr int allpassLengths[4] = {556, 441, 341, 225};
    constexpr double feedback = 0.83, damp = 0.3, inputGain = 0.015, wet = 3.0;
    for (int side = 0; side < 2; ++side) {
        // Both sides get the same mono input; the longer delays on the right are what makes them
        // differ.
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
                // The slot is read before it is overwritten, so y is exactly one line length old.
                // The damping filter has gain 1 at most, so feedback below 1 makes the loop die
                // away.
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

void highPass(Bus& bus, double hz)
{
    const double k = std::tan(Pi::value * hz / sampleRate);
    const double q = std::sqrt(0.5);
    // norm also scales the numerator, which gives frequencies far above hz a gain of 1.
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

void limit(const Bus& in, Bus& out, double gain, double ceiling)
{
    const std::size_t n = in.l.size();
    const long long look = samplesFor(0.005);
    std::vector<double> need(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double peak = std::max(std::abs(in.l[i]), std::abs(in.r[i])) * gain;
        // The peak already includes gain, so need is a further factor on top of it: a peak of 2.0
        // under a ceiling of 0.5 needs 0.25.
        need[i] = peak > ceiling ? ceiling / peak : 1.0;
    }
    // Running minimum over [i - look, i + look].
    std::vector<double> lowest(n);
    // Holds indices whose needs rise from front to back, so the front is the minimum. Each index
    // enters once and leaves at most once, which keeps the cost linear in n.
    std::deque<std::size_t> window;
    std::size_t next = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t last = std::min(n - 1, i + static_cast<std::size_t>(look));
        for (; next <= last; ++next) {
            while (!window.empty() && need[window.back()] >= need[next])
                window.pop_back();
            window.push_back(next);
        }
        // The window cannot run empty here: its back is the newest index, which is at least i.
        while (window.front() + static_cast<std::size_t>(look) < i)
            window.pop_front();
        lowest[i] = need[window.front()];
    }
    // Running mean over [i - look/2, i + look/2]: smooth, and still below the need at each peak.
    const long long half = look / 2;
    std::vector<double> prefix(n + 1, 0.0);
    for (std::size_t i = 0; i < n; ++i)
        prefix[i + 1] = prefix[i] + lowest[i];
    const double release = std::exp(-1.0 / (0.08 * sampleRate));
    double smooth = 1.0;
    for (std::size_t i = 0; i < n; ++i) {
        const long long lo = std::max<long long>(0, static_cast<long long>(i) - half);
        const long long hi = std::min<long long>(static_cast<long long>(n) - 1, static_cast<long long>(i) + half);
        // Every value averaged lies within half of i, and so was itself a minimum over a range
        // that includes i. The mean therefore cannot exceed need[i]. Near the ends the divisor
        // shrinks with the range.
        const double mean = (prefix[static_cast<std::size_t>(hi + 1)] - prefix[static_cast<std::size_t>(lo)]) /
                            static_cast<double>(hi - lo + 1);
        // A falling mean is followed at once, a rising one only at the release rate, so smooth
        // stays at or below the mean.
        smooth = std::min(mean, release * smooth + (1.0 - release) * mean);
        const double g = gain * smooth;
        out.l[i] = static_cast<float>(std::clamp(in.l[i] * g, -ceiling, ceiling));
        out.r[i] = static_cast<float>(std::clamp(in.r[i] * g, -ceiling, ceiling));
    }
}

} // namespace tools
