#include "app/MusicClock.hpp"

#include <SFML/System/Err.hpp>

#include <algorithm>
#include <ostream>

namespace {

// A report this far ahead of the running estimate is taken at once.
constexpr float aheadLimit = 0.1f;
// A report this far behind is trusted only when several reads in a row agree.
constexpr float behindLimit = 0.25f;
constexpr int behindReadsToTrust = 3;
// Share of a small disagreement corrected per read: smooths the music's
// coarse steps into steady motion.
constexpr float slew = 0.1f;

} // namespace

MusicClock::MusicClock(Music music)
{
    if (music == Music::Unopened)
        fallBack("Playing without sound (no sound device, or the music could not be opened); following the show "
                 "clock");
}

float MusicClock::read(sf::Time reportedTime, sf::Time loopTime)
{
    const float reported = reportedTime.asSeconds();
    const float loop = loopTime.asSeconds();

    if (!m_fallback) {
        if (reported != m_lastReported) {
            m_lastReported = reported;
            m_lastChange = loop;
        } else if (loop - m_lastChange > stallLimit) {
            fallBack("The music position is not advancing (no sound device?); following the show clock");
        }
    }
    if (m_fallback) {
        m_output = std::max(m_output, loop - m_fallbackOrigin);
        return m_output;
    }

    if (!m_anchored) {
        m_anchored = true;
        m_anchorMusic = reported;
        m_anchorLoop = loop;
    }
    const float predicted = m_anchorMusic + (loop - m_anchorLoop);
    const float difference = reported - predicted;
    if (difference > aheadLimit) {
        m_anchorMusic = reported;
        m_anchorLoop = loop;
        m_readsBehind = 0;
    } else if (difference < -behindLimit) {
        if (++m_readsBehind >= behindReadsToTrust) {
            m_anchorMusic = reported;
            m_anchorLoop = loop;
            m_readsBehind = 0;
        }
    } else {
        m_anchorMusic += difference * slew;
        m_readsBehind = 0;
    }

    m_output = std::max(m_output, m_anchorMusic + (loop - m_anchorLoop));
    return m_output;
}

void MusicClock::restart(sf::Time loopTime)
{
    const float loop = loopTime.asSeconds();
    m_anchored = false;
    m_readsBehind = 0;
    // The music reports 0 until its stream is under way again: that is a
    // fresh start, not a stall.
    m_lastReported = -1.f;
    m_lastChange = loop;
    m_output = 0.f;
    m_fallbackOrigin = loop;
}

void MusicClock::fallBack(const char* reason)
{
    m_fallback = true;
    sf::err() << reason << std::endl;
}
