#pragma once

#include <deque>
#include <optional>
#include <vector>

// The time a Web Audio context is heard at, from what a page can read of
// it: its clock (currentTime), the page's own clock (performance.now()), its
// state and its latency figures, each read together once a frame. Plain
// arithmetic, so that every engine's ways are rows of a table test.
//
// A context's clock is the position its rendering has reached, which runs
// ahead of what is heard by the output's latency, and a reading of it lags
// that position by up to a burst of rendering (an engine renders several
// blocks at a time), now and then runs ahead of it for a moment (WebKit,
// and its first reading once the context runs, which is held to the time
// since it was last seen standing),
// may not have been brought up to date after a long task, stands still
// while the context is suspended or its rendering stalls, and loses that
// time for good. So the clock is taken as far ahead of the page's clock as
// the readings that moved over the last envelopeSeconds are, a quarter of
// the way down from the freshest (never the freshest of several), dropped at
// once when a reading that moved lies further behind (time lost), and taken
// to go on at most stillLimit past a value that stopped moving. What is
// heard never goes backwards.
class AudioContextClock {
public:
    // Readings that moved are kept this long.
    static constexpr double envelopeSeconds = 1.0;
    // A reading that moved this far behind the others says the context
    // lost time.
    static constexpr double lossLimit = 0.03;
    // How far past a value that stopped moving the context is taken to have
    // gone on.
    static constexpr double stillLimit = 0.1;

    // The context's state, as AudioContext.state names it.
    enum class State { Running, Suspended, Interrupted, Closed };

    struct Reading {
        // currentTime, and performance.now() in seconds, read together.
        double contextTime = 0.;
        double wallTime = 0.;
        State state = State::Suspended;
        // outputLatency, in seconds, where it was read and offered.
        std::optional<double> outputLatency;
    };

    // The context time heard at the reading's wall time: what the context
    // rendered at that time of its clock is heard now.
    double read(const Reading& reading);

    // How far behind its clock a context is taken to be heard until it says
    // an outputLatency above 0, which the engines measured here never did
    // when it could be asked safely (docs/timing.md).
    static constexpr double assumedLatency = 0.045;

    // Seconds by which what is heard lags the context's clock.
    double latency() const { return m_outputLatency.value_or(assumedLatency); }

private:
    struct Moved {
        double wallTime;
        // contextTime - wallTime.
        double lead;
    };

    // The lead the context's clock is taken to run ahead of the page's by,
    // from the readings that moved.
    double envelope();

    std::deque<Moved> m_moved;
    // envelope() of the readings that moved, as of the last one.
    double m_envelope = 0.;
    // envelope()'s room for their leads, kept so that a frame allocates
    // nothing once it has grown.
    std::vector<double> m_leads;
    std::optional<double> m_lastContextTime;
    double m_lastWallTime = 0.;
    std::optional<double> m_outputLatency;
    bool m_running = false;
    std::optional<double> m_heard;
};
