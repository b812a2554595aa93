#pragma once

#include <SFML/System/Time.hpp>

namespace DDD {

// The one time base of the show. Normally the steady clock of the machine;
// tests (and an offline renderer) switch it to hand-driven time and advance
// it themselves, so every Clock built on it follows their time instead.
class TimeSource {
public:
    // Current time on the active base, counted from an arbitrary start.
    static sf::Time now();
    // Switch to hand-driven time that stands at `start` until advanced.
    static void useManual(sf::Time start = sf::Time::Zero);
    // Move hand-driven time forward; no effect on the steady clock.
    static void advance(sf::Time delta);
    // Switch back to the machine's steady clock, going on from where
    // hand-driven time stood: clocks running across the switch keep their
    // reading and run on in real time.
    static void useSteady();
};

// A stopwatch over TimeSource with start/stop/reset semantics: constructed
// running from zero; reset() stops it at zero, restart() keeps it running.
class Clock {
public:
    Clock();

    sf::Time getElapsedTime() const;
    bool isRunning() const;
    void start();
    void stop();
    // Back to zero and running; returns the time elapsed before.
    sf::Time restart();
    // Back to zero and stopped; returns the time elapsed before.
    sf::Time reset();

private:
    sf::Time m_refPoint;
    sf::Time m_stopPoint;
    bool m_running = true;
};

} // namespace DDD
