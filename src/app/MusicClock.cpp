#include "app/MusicClock.hpp"

#include "facts/ShowTimes.hpp"

#include <SFML/System/Err.hpp>

#include <algorithm>
#include <ostream>

namespace {

// A report this far ahead of the running estimate is taken at once.
constexpr float aheadLimit = 0.1f;
// A report this far behind is believed only when another move agrees (or
// the reads come far apart); the music is then sought to the show's time.
constexpr float behindLimit = 0.25f;
constexpr int movesBehindToTrust = 2;
// Share of a small disagreement corrected per move of the report: smooths
// the music's coarse steps into steady motion.
constexpr float slew = 0.1f;

} // namespace

MusicClock::MusicClock(Music music) : m_phase(music == Music::Unopened ? Phase::Silent : Phase::Waiting)
{
    if (m_phase == Phase::Silent)
        anchor(0.f, ShowTimes::leadIn);
}

MusicClock::Reading MusicClock::read(sf::Time reportedTime, sf::Time loopTime)
{
    const float reported = reportedTime.asSeconds();
    const float loop = loopTime.asSeconds();
    bool seek = false;
    if (m_phase == Phase::Waiting && !m_lastReported) {
        anchor(reported, loop);
        m_waitFrom = loop;
        m_lastReported = reported;
        m_lastChange = loop;
    } else if (m_phase != Phase::Silent && reported != *m_lastReported) {
        // Only a report that moved says something new: one that stands
        // still is the music's coarse step, or a music that does not play.
        // One that set off from where it stood (since it started, or since
        // it was sought) later than stallLimit after finds the show gone on
        // without it: it stood still, whatever came between the reads.
        if (m_phase == Phase::Waiting && loop - (reported - *m_lastReported) > m_waitFrom + stallLimit) {
            anchor(*m_lastReported, m_waitFrom + stallLimit);
            stall();
        } else if (m_phase == Phase::Sought && loop - (reported - m_soughtTo) > m_soughtAt + stallLimit) {
            stall();
        }
        seek = moved(reported, loop);
        m_lastReported = reported;
        m_lastChange = loop;
    } else if (m_phase == Phase::Waiting) {
        // A music is heard some way into its first second (an audio
        // output's latency, a browser's context that starts to run), and
        // skipping that part would lose its opening: the show waits where
        // the music stands, exactly stallLimit at most.
        const float waitEnd = m_waitFrom + stallLimit;
        anchor(reported, std::min(loop, waitEnd));
        if (loop > waitEnd)
            stall();
    } else if ((m_phase == Phase::Following || m_phase == Phase::Sought) && loop - m_lastChange > stallLimit) {
        // A music that stands still after a seek is not lagging it: once it
        // moves again it is sought anew.
        stall();
    }
    m_lastRead = loop;

    m_output = std::max(m_output, estimate(loop));
    Reading reading;
    reading.seconds = m_output;
    if (seek) {
        m_phase = Phase::Sought;
        m_soughtTo = m_output;
        m_soughtAt = loop;
        m_movesBehind = 0;
        reading.seekTo = m_output;
    }
    return reading;
}

bool MusicClock::moved(float reported, float loop)
{
    if (m_phase == Phase::Waiting) {
        // The music has started: the show goes on from where it is, however
        // long ago between two reads it set off.
        anchor(reported, loop);
        m_phase = Phase::Following;
        return false;
    }
    const float difference = reported - estimate(loop);
    if (difference > aheadLimit) {
        anchor(reported, loop);
        m_phase = Phase::Following;
        return false;
    }
    if (difference < -behindLimit) {
        ++m_movesBehind;
        if (m_phase == Phase::Sought) {
            // Still behind after a seek, two moves in a row (a sound output
            // that lags what it is given, not one that stood still for a
            // moment): the show waits for the music rather than seek it
            // again and again.
            if (m_movesBehind < movesBehindToTrust)
                return false;
            anchor(reported, loop);
            m_phase = Phase::Following;
            return false;
        }
        return m_movesBehind >= movesBehindToTrust || loop - m_lastRead >= confirmGap;
    }
    m_anchorMusic += difference * slew;
    m_movesBehind = 0;
    // Right after a seek the music reports where it was sought to; only
    // once it has moved on from there is it heard in step.
    if (m_phase != Phase::Sought || reported > m_soughtTo)
        m_phase = Phase::Following;
    return false;
}

void MusicClock::stall()
{
    m_phase = Phase::Stalled;
    m_movesBehind = 0;
    if (!m_saidStalled)
        sf::err() << "The music position is not advancing (no sound device?); following the show clock" << std::endl;
    m_saidStalled = true;
}

void MusicClock::restart(sf::Time loopTime)
{
    const float loop = loopTime.asSeconds();
    m_output = 0.f;
    m_movesBehind = 0;
    m_lastChange = loop;
    m_lastRead = loop;
    if (m_phase == Phase::Silent) {
        anchor(0.f, loop);
        return;
    }
    // The music reports 0 until its stream is under way again: that is a
    // fresh start, not a stall.
    m_phase = Phase::Waiting;
    m_lastReported.reset();
}

float MusicClock::estimate(float loop) const
{
    return m_anchorMusic + (loop - m_anchorLoop);
}

void MusicClock::anchor(float music, float loop)
{
    m_anchorMusic = music;
    m_anchorLoop = loop;
    m_movesBehind = 0;
}
