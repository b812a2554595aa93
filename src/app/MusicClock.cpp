#include "app/MusicClock.hpp"

#include "facts/ShowTimes.hpp"

#include <SFML/System/Err.hpp>

#include <algorithm>
#include <cmath>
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
    if (m_silent)
        anchor(0.f, ShowTimes::leadIn);
}

MusicClock::Reading MusicClock::read(sf::Time reportedTime, sf::Time loopTime)
{
    const float reported = reportedTime.asSeconds();
    const float loop = loopTime.asSeconds();
    if (!m_silent) {
        if (!m_anchored) {
            anchor(reported, loop);
            m_waitFrom = loop;
        }
        // Until the music first moves from where it started, the show waits
        // for it, for stallLimit at most: a music is heard some way into its
        // first second (an audio output's latency, a browser's context that
        // starts to run), and skipping that part would lose its opening.
        if (!m_moved) {
            if (m_lastReported >= 0.f && reported != m_lastReported)
                m_moved = true;
            else if (loop - m_waitFrom <= stallLimit)
                anchor(reported, loop);
        }
        if (reported != m_lastReported) {
            m_lastReported = reported;
            m_lastChange = loop;
            m_stalled = false;
            // Only a report that moved says something new: one that stands
            // still is the music's coarse step, or a music that does not play.
            const float difference = reported - estimate(loop);
            if (difference > aheadLimit) {
                anchor(reported, loop);
                m_seekDue = false;
                m_sought = false;
            } else if (difference < -behindLimit) {
                if (++m_readsBehind >= behindReadsToTrust && !m_seekDue)
                    trustBehind(reported, loop);
            } else {
                m_anchorMusic += difference * slew;
                m_readsBehind = 0;
                m_seekDue = false;
                // Right after a seek the music reports where it was sought
                // to; only once it has moved on from there is it in step.
                if (reported > m_seekAt)
                    m_sought = false;
            }
        } else if (!m_stalled && loop - m_lastChange > stallLimit) {
            // A music that stands still after a seek is not lagging it: once
            // it moves again it is sought anew.
            m_stalled = true;
            m_sought = false;
            if (!m_saidStalled)
                sf::err() << "The music position is not advancing (no sound device?); following the show clock"
                          << std::endl;
            m_saidStalled = true;
        }
    }

    m_output = std::max(m_output, estimate(loop));
    Reading reading;
    reading.seconds = m_output;
    if (m_seekDue && m_output >= m_seekAt) {
        m_seekDue = false;
        m_sought = true;
        m_readsBehind = 0;
        reading.seekTo = m_seekAt;
    }
    return reading;
}

void MusicClock::restart(sf::Time loopTime)
{
    const float loop = loopTime.asSeconds();
    m_output = 0.f;
    m_readsBehind = 0;
    m_seekDue = false;
    m_sought = false;
    m_stalled = false;
    m_lastChange = loop;
    // The music reports 0 until its stream is under way again: that is a
    // fresh start, not a stall.
    m_lastReported = -1.f;
    m_moved = false;
    if (m_silent)
        anchor(0.f, loop);
    else
        m_anchored = false;
}

void MusicClock::trustBehind(float reported, float loop)
{
    if (m_sought) {
        // Still behind after a seek (a sound output that lags what it is
        // given): the show waits for the music rather than seek it again
        // and again.
        anchor(reported, loop);
        m_sought = false;
        return;
    }
    // The music is sought at the show's next exact seek time, at most a
    // quarter of a second from now.
    m_seekDue = true;
    m_seekAt = std::ceil(estimate(loop) / seekStep) * seekStep;
}

float MusicClock::estimate(float loop) const
{
    return m_anchorMusic + (loop - m_anchorLoop);
}

void MusicClock::anchor(float music, float loop)
{
    m_anchored = true;
    m_anchorMusic = music;
    m_anchorLoop = loop;
    m_readsBehind = 0;
}
