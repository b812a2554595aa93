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
// caller says why). When the music is started again from its beginning (a
// file shorter than the show ends and the timeline plays it again), the
// clock starts over with it, and so does the schedule.
//
// Its rules hold at any frame rate: the start wait lasts stallLimit of loop
// time however far apart the reads are, and a report behind is believed
// from a second move, or at once where reads come further apart than
// confirmGap, so that a music behind is sought within a read or two.
class MusicClock {
public:
    // How long the show waits for the music to start, and how long the
    // music may report the same position before the clock says that it
    // follows the loop clock alone.
    static constexpr float stallLimit = 1.f;
    // Reads further apart than this do not wait for a second report to
    // believe that the music plays behind.
    static constexpr float confirmGap = 0.1f;

    // Whether the music file could be opened at all, on a sound device.
    enum class Music { Opened, Unopened };

    // What the clock is doing.
    enum class Phase {
        // No music: the loop clock less the lead-in.
        Silent,
        // The music has not moved since it (re)started: the show stands
        // where it stands, stallLimit at most.
        Waiting,
        // The show's time runs on the loop clock from the music's reports.
        Following,
        // The music was sought to the show's time and has not been heard in
        // step since.
        Sought,
        // The music has stood still for stallLimit: the loop clock alone,
        // until it moves again.
        Stalled,
    };

    // One frame's reading.
    struct Reading {
        // Music seconds for this frame.
        float seconds = 0.f;
        // Where the music must be sought to now, in music seconds, when it
        // plays behind the show's time: this frame's time.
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

    Phase phase() const { return m_phase; }

private:
    // A report that moved, at loop time `loop`; true when the music must be
    // sought to the show's time.
    bool moved(float reported, float loop);
    // The show's time at loop time `loop`, from the music's last good report.
    float estimate(float loop) const;
    void anchor(float music, float loop);
    void stall();

    Phase m_phase;
    float m_anchorMusic = 0.f;
    float m_anchorLoop = 0.f;
    // The last report and the loop time it was first read at; none since
    // the music (re)started.
    std::optional<float> m_lastReported;
    float m_lastChange = 0.f;
    float m_lastRead = 0.f;
    // The loop time of the first read since the music (re)started.
    float m_waitFrom = 0.f;
    // Moves in a row that reported the music behind the show's time.
    int m_movesBehind = 0;
    // Where the last seek put the music, and the loop time it did.
    float m_soughtTo = 0.f;
    float m_soughtAt = 0.f;
    bool m_saidStalled = false;
    float m_output = 0.f;
};
