#pragma once

#include "facts/ShowTimes.hpp"

#include <SFML/System/Time.hpp>

// The show's reading of the music position. What the music reports is
// coarse, can fall back for a single read, and stands still at 0 when no
// sound device plays it although the music claims to be playing. This clock
// never goes backwards, runs smoothly on the loop clock between the music's
// steps, and follows the loop clock minus the lead-in (silently, with one
// line on sf::err()) when the music cannot be opened or stops advancing.
// When the music is started again from its beginning (a file shorter than
// the show ends and the timeline plays it again), the clock starts over
// with it, and so does the schedule.
class MusicClock {
public:
    // How long the music may report the same position before the show stops
    // waiting for it.
    static constexpr float stallLimit = 1.f;

    // Whether the music file could be opened at all, on a sound device.
    enum class Music { Opened, Unopened };

    explicit MusicClock(Music music);

    // Music seconds for this frame from the position the music reports and
    // the loop clock's reading (both read just now).
    float read(sf::Time reported, sf::Time loopTime);

    // The music had stopped and was just played again from its beginning,
    // at loop time `loopTime`: the clock goes back to 0 and follows the
    // music anew; a clock that follows the loop clock counts from here.
    void restart(sf::Time loopTime);

    // True once the clock follows the loop clock instead of the music.
    bool isFallingBack() const { return m_fallback; }

private:
    void fallBack(const char* reason);

    bool m_fallback = false;
    bool m_anchored = false;
    float m_anchorMusic = 0.f;
    float m_anchorLoop = 0.f;
    float m_lastReported = -1.f;
    float m_lastChange = 0.f;
    int m_readsBehind = 0;
    float m_output = 0.f;
    // Loop time at which music time 0 lies while following the loop clock.
    float m_fallbackOrigin = ShowTimes::leadIn;
};
