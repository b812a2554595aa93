#include "app/MusicClock.hpp"

#include "facts/ShowTimes.hpp"

#include <SFML/System/Err.hpp>

#include <algorithm>
#include <ostream>

namespace {

// A report this far ahead of the running estimate is taken at once.
constexpr float aheadLimit = 0.1f;
// A report this far behind is trusted only when several moves in a row
// agree; the music is then sought to the show's time.
constexpr float behindLimit = 0.25f;
constexpr int behindReadsToTrust = 3;
// Share of a small disagreement corrected per move of the report: smooths
// the music's coarse steps into steady motion.
constexpr float slew = 0.1f;

} // namespace

MusicClock::MusicClock(Music music) : m_silent(music == Music::Unopened)
{
    if (m_silent) {
        anchor(0.f, ShowTimes::leadIn);
        sf::err() << "Playing without sound (no sound device, or the music could not be opened); following the show "
                     "clock"
                  << std::endl;
    }
}

MusicClock::Reading MusicClock::read(sf::Time reportedTime, sf::Time loopTime)
{
    const float reported = reportedTime.asSeconds();
    const float loop = loopTime.asSeconds();
    bool seek = false;
    if (!m_silent) {
        if (!m_anchored)
            anchor(reported, loop);
        if (reported != m_lastReported) {
            m_lastReported = reported;
            m_lastChange = loop;
            m_stalled = false;
            // Only a report that moved says something new: one that stands
            // still is the music's coarse step, or a music that does not play.
            const float difference = reported - (m_anchorMusic + (loop - m_anchorLoop));
            if (difference > aheadLimit) {
                anchor(reported, loop);
            } else if (difference < -behindLimit) {
                if (++m_readsBehind >= behindReadsToTrust) {
                    m_readsBehind = 0;
                    seek = true;
                }
            } else {
                m_anchorMusic += difference * slew;
                m_readsBehind = 0;
            }
        } else if (!m_stalled && loop - m_lastChange > stallLimit) {
            m_stalled = true;
            if (!m_saidStalled)
                sf::err() << "The music position is not advancing (no sound device?); following the show clock"
                          << std::endl;
            m_saidStalled = true;
        }
    }

    m_output = std::max(m_output, m_anchorMusic + (loop - m_anchorLoop));
    Reading reading;
    reading.seconds = m_output;
    if (seek)
        reading.seekTo = m_output;
    return reading;
}

void MusicClock::restart(sf::Time loopTime)
{
    const float loop = loopTime.asSeconds();
    m_output = 0.f;
    m_readsBehind = 0;
    m_stalled = false;
    m_lastChange = loop;
    // The music reports 0 until its stream is under way again: that is a
    // fresh start, not a stall.
    m_lastReported = -1.f;
    if (m_silent)
        anchor(0.f, loop);
    else
        m_anchored = false;
}

void MusicClock::anchor(float music, float loop)
{
    m_anchored = true;
    m_anchorMusic = music;
    m_anchorLoop = loop;
    m_readsBehind = 0;
}
