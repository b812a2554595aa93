#include "AudioContextClock.hpp"
#include "support/RowName.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>

namespace {

using State = AudioContextClock::State;

constexpr double never = std::numeric_limits<double>::infinity();
// The output's latency the engine says, and what it truly is.
constexpr double latency = 0.04;
// A reading lags the context's rendering by up to this much (an engine
// renders several blocks at a time).
constexpr double burst = 0.02;
// How near the heard time the clock must be.
constexpr double tolerance = burst;

// A context as a page reads it, once a frame: it runs from `runsFrom` (its
// clock at 0 until then, suspended), stalls (running, its clock standing)
// over `stallFor` from `stallAt`, is suspended over `suspendFor` from
// `suspendAt`; the page reads nothing over `gapFor` from `gapAt` (a long
// task, or a hidden tab), and the first reading after a gap `staleAfterGap`
// holds the value read before it, as a browser that tells the page its
// clock only between tasks does. `spikeEvery` readings one runs 40 ms
// ahead, the three after it stand where it stood (WebKit's moments of
// rendering ahead), and so does its first once it runs, with
// `spikeFirst`. Its clock loses what it stood still for.
struct Context {
    double runsFrom = 0.;
    double stallAt = never;
    double stallFor = 0.;
    double suspendAt = never;
    double suspendFor = 0.;
    double gapAt = never;
    double gapFor = 0.;
    bool staleAfterGap = false;
    int spikeEvery = 0;
    bool spikeFirst = false;

    // The context's clock at wall time `wall`.
    double clockAt(double wall) const
    {
        double run = std::max(wall - runsFrom, 0.);
        for (const auto& [at, length] : {std::pair{stallAt, stallFor}, std::pair{suspendAt, suspendFor}})
            run -= std::clamp(wall - at, 0., length);
        return run;
    }
    State stateAt(double wall) const
    {
        const bool suspended = wall < runsFrom || (wall >= suspendAt && wall < suspendAt + suspendFor);
        return suspended ? State::Suspended : State::Running;
    }
    bool standing(double wall) const { return wall < runsFrom || (wall >= stallAt && wall < stallAt + stallFor); }
};

struct ClockRow {
    const char* name;
    Context context;
    double frameSeconds;
    // Over these wall times what is heard may lie off the clock, by any
    // amount, but never backwards.
    double offFrom = never;
    double offUntil = never;
};

void PrintTo(const ClockRow& row, std::ostream* out)
{
    *out << row.name;
}

class AudioContextClockTest : public ::testing::TestWithParam<ClockRow> {};

// A minute of readings: what the clock says is heard is the context's clock
// less its latency, within a burst of rendering, but while the row lets it
// be off; it never goes backwards.
TEST_P(AudioContextClockTest, TellsWhatIsHeard)
{
    const ClockRow& row = GetParam();
    const Context& context = row.context;
    AudioContextClock clock;
    double last = -never;
    double lastRead = 0.;
    int readings = 0;
    for (double wall = 0.; wall < 60.; wall += row.frameSeconds) {
        if (wall >= context.gapAt && wall < context.gapAt + context.gapFor)
            continue;
        const bool afterGap = context.staleAfterGap && wall >= context.gapAt + context.gapFor &&
                              lastRead < context.gapAt;
        ++readings;
        AudioContextClock::Reading reading;
        reading.wallTime = wall;
        reading.state = context.stateAt(wall);
        const double rendered = context.clockAt(wall);
        const double lag = context.standing(wall) ? 0. : burst * std::fmod(readings * 0.37, 1.);
        reading.contextTime = std::max(rendered - lag, 0.);
        if (context.spikeEvery > 0 && readings > context.spikeEvery && readings % context.spikeEvery < 4)
            reading.contextTime = context.clockAt(wall - row.frameSeconds * (readings % context.spikeEvery)) + 0.04;
        if (context.spikeFirst && wall >= context.runsFrom && wall < context.runsFrom + row.frameSeconds)
            reading.contextTime = rendered + 0.05;
        if (afterGap)
            reading.contextTime = context.clockAt(lastRead);
        reading.outputLatency = latency;
        lastRead = wall;

        const double heard = clock.read(reading);
        ASSERT_GE(heard, last) << "went back at " << wall << " s";
        last = heard;
        if (wall >= context.runsFrom && (wall < row.offFrom || wall >= row.offUntil)) {
            ASSERT_NEAR(heard, std::max(rendered, 0.) - latency, tolerance) << "off at " << wall << " s";
        }
    }
}

constexpr double frame = 1. / 60.;

INSTANTIATE_TEST_SUITE_P(
    Readings, AudioContextClockTest,
    ::testing::Values(ClockRow{"Steady", {}, frame},
                      // A page busy for 2 s, whose browser tells it the clock
                      // it last told: what is heard stands a moment, and goes
                      // on from the fresh reading after.
                      ClockRow{"StaleAfterATwoSecondTask", {0., never, 0., never, 0., 20., 2., true}, frame, 22., 22.1},
                      ClockRow{"StartsLate", {3.}, frame},
                      // WebKit's first reading once its context runs.
                      ClockRow{"StartsAheadOfItself",
                               {3., never, 0., never, 0., never, 0., false, 0, true},
                               frame},
                      // Rendering stalls for a second: what is heard stands,
                      // once the clock has stood for stillLimit.
                      ClockRow{"StallsForASecond", {0., 20., 1.}, frame, 20., 21.2},
                      ClockRow{"StallsForASecondAtOneFrameASecond", {0., 20.5, 1.}, 1., 20.5, 22.},
                      ClockRow{"StallsForAThirdOfASecond", {0., 20., 0.3}, frame, 20., 20.5},
                      ClockRow{"FramesATenthOfASecondApart", {}, 0.1},
                      ClockRow{"FramesASecondApart", {}, 1.},
                      // The context plays on while no frame comes.
                      ClockRow{"TabHiddenForTenSeconds", {0., never, 0., never, 0., 20., 10.}, frame},
                      ClockRow{"SuspendedForASecond", {0., never, 0., 20., 1.}, frame, 20., 21.2},
                      ClockRow{"SuspendedForAThirdOfASecond", {0., never, 0., 20., 0.3}, frame, 20., 20.5},
                      ClockRow{"RendersAheadNowAndThen", {0., never, 0., never, 0., never, 0., false, 60}, frame}),
    rowName<ClockRow>);

// The latency: the context's outputLatency once it says one above 0, and
// assumed until then.
TEST(AudioContextClockTest, TakesTheLatencyTheContextSays)
{
    AudioContextClock clock;
    AudioContextClock::Reading reading;
    reading.outputLatency = 0.;
    clock.read(reading);
    EXPECT_DOUBLE_EQ(clock.latency(), AudioContextClock::assumedLatency);
    reading.outputLatency = 0.035;
    clock.read(reading);
    EXPECT_DOUBLE_EQ(clock.latency(), 0.035);
    // Not read again (once the context runs): the figure said last.
    reading.outputLatency.reset();
    reading.state = State::Running;
    clock.read(reading);
    EXPECT_DOUBLE_EQ(clock.latency(), 0.035);
}

} // namespace
