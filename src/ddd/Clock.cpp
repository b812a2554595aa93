/*
 * Gives every Clock its time from one shared Base, either hand-driven or the steady clock plus an
 * offset. A Clock stores points on that base, not durations, and its reading is the difference
 * between two of them. Switching the base therefore reaches clocks already running.
 */
#include "ddd/Clock.hpp"

#include <chrono>

namespace DDD {

namespace {

struct Base {
    bool manual = false;
    sf::Time manualNow;
    // Added to the steady clock so that time goes on from where hand-driven
    // time stood when it was left.
    sf::Time steadyOffset;
};

Base& base()
{
    static Base instance;
    return instance;
}

sf::Time steadyNow()
{
    // Set at the first call and before the second reading, so elapsed time starts near zero and is
    // not negative.
    static const auto origin = std::chrono::steady_clock::now();
    const auto elapsed = std::chrono::steady_clock::now() - origin;
    return sf::microseconds(std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count());
}

} // namespace

sf::Time TimeSource::now()
{
    return base().manual ? base().manualNow : steadyNow() + base().steadyOffset;
}

void TimeSource::useManual(sf::Time start)
{
    base().manual = true;
    base().manualNow = start;
}

void TimeSource::advance(sf::Time delta)
{
    base().manualNow += delta;
}

void TimeSource::useSteady()
{
    // Hand-driven time at 10 s with the steady clock at 3 s gives an offset of 7 s, so now() goes
    // on from 10 s. Already on the steady clock, the offset must stay, or time would jump back to
    // an old hand-driven value.
    if (base().manual)
        base().steadyOffset = base().manualNow - steadyNow();
    base().manual = false;
}

Clock::Clock() : m_refPoint(TimeSource::now()) {}

sf::Time Clock::getElapsedTime() const
{
    return (m_running ? TimeSource::now() : m_stopPoint) - m_refPoint;
}

bool Clock::isRunning() const
{
    return m_running;
}

void Clock::start()
{
    if (!m_running) {
        // Shifts the start by the length of the pause. Started at 2 s and stopped at 5 s, the
        // clock reads 3 s; started again at 9 s, its reference becomes 6 s and it still reads 3 s.
        m_refPoint += TimeSource::now() - m_stopPoint;
        m_running = true;
    }
}

void Clock::stop()
{
    if (m_running) {
        m_stopPoint = TimeSource::now();
        m_running = false;
    }
}

sf::Time Clock::restart()
{
    const sf::Time elapsed = getElapsedTime();
    m_refPoint = TimeSource::now();
    m_stopPoint = m_refPoint;
    m_running = true;
    return elapsed;
}

sf::Time Clock::reset()
{
    const sf::Time elapsed = getElapsedTime();
    m_refPoint = TimeSource::now();
    // Equal points make the stopped clock read zero, and start() then counts from there.
    m_stopPoint = m_refPoint;
    m_running = false;
    return elapsed;
}

} // namespace DDD
