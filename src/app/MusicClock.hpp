#pragma once

#include <SFML/System/Time.hpp>

#include <optional>

// The show's reading of the music position. What the music reports is
// coarse, can fall back for a single read, stands still while no sound
// device plays it although the music claims to be playing, and may start
// late or stall and move on from where it stood. This clock waits for the
// music to start moving, stallLimit at most; from then it runs the show's
// time on the loop clock from the music's last good report, so the picture
// goes on through a music that stands still, and it never goes backwards.
// When the music moves again behind the show's time, the clock asks for the
// music to be sought to the show's time: picture and sound are together
// again, and every scene stays where its beat puts it on the loop clock.
// Without a music to follow it counts the loop clock minus the lead-in (the
// caller says why). When the music is started again from its
// beginning (a file shorter than the show ends and the timeline plays it
// again), the clock starts over with it, and so does the schedule.
class MusicClock {
public:
    // How long the show waits for the music to start, and how long the
    // music may report the same position before the clock says that it
    // follows the loop clock alone.
    static constexpr float stallLimit = 1.f;
    // A seek lands on a whole number of these seconds of music: a whole
    // frame at every common rate (44.1, 48 kHz), so no rounding of it moves
    // the sound off the picture.
    static constexpr float seekStep = 0.25f;

    // Whether the music file could be opened at all, on a sound device.
    enum class Music { Opened, Unopened };

    // One frame's reading.
    struct Reading {
        // Music seconds for this frame.
        float seconds = 0.f;
        // Where the music must be sought to now, in music seconds, when it
        // plays behind the show's time: the show's time of this frame, to
        // within a frame, and a whole number of seekStep.
        std::optional<float> seekTo;
    };

    explicit MusicClock(Music music);

    // This frame's reading from the position the music reports and the loop
    // clock's reading (both read just now). The caller seeks the music when
    // the reading says so, before its next read.
    Reading read(sf::Time reported, sf::Time loopTime);

    // The music had stopped and was just played again from its beginning,
    // at loop time `loopTime`: the clock goes back to 0 and follows the
    // music anew; a clock without a music counts from here.
    void restart(sf::Time loopTime);

    // True while the clock follows the loop clock alone: there is no music,
    // or its position has not moved for stallLimit.
    bool isFallingBack() const { return m_silent || m_stalled; }

private:
    // The music reported `reported` at loop time `loop`, behind the show's
    // time for several moves in a row.
    void trustBehind(float reported, float loop);
    // The show's time at loop time `loop`, from the music's last good report.
    float estimate(float loop) const;
    void anchor(float music, float loop);

    bool m_silent;
    bool m_anchored = false;
    float m_anchorMusic = 0.f;
    float m_anchorLoop = 0.f;
    float m_lastReported = -1.f;
    float m_lastChange = 0.f;
    // Whether the music has moved since it started, and the loop time of
    // the first read since then.
    bool m_moved = false;
    float m_waitFrom = 0.f;
    bool m_stalled = false;
    bool m_saidStalled = false;
    int m_readsBehind = 0;
    bool m_seekDue = false;
    // Sought, and not heard in step since.
    bool m_sought = false;
    float m_seekAt = 0.f;
    float m_output = 0.f;
};
