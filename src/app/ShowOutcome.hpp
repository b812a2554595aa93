#pragma once

#include "show/Schedule.hpp"

#include <iosfwd>
#include <vector>

// How one show went, as the timeline saw it: when its loop clock started,
// which scenes it showed when, when the music was played again, and what
// that clock read when the show ended, and why it ended. The loop clock is
// what the show's promises are made on (it ends by itself 60 s after the
// loop clock starts), so a check on these figures does not depend on how
// long start-up took or how long a frame takes.
struct ShowOutcome {
    enum class End { EndOfShow, Escape, AltF4, RightButton, Closed };
    struct SceneChange {
        ActiveScene scene;
        // Loop clock reading, in seconds, of the scene's first frame.
        float loopTime;
        // The music time, in seconds, that frame showed.
        float musicTime;
    };

    // Seconds from the program's start to the loop clock's start: the cost
    // of opening the window and building every scene.
    float loopStart = 0.f;
    // The system clock's time, in seconds since its epoch, at which the loop
    // clock would have read 0 (a later start moves the loop clock on at
    // once): where the show's times lie on a clock other programs read (a
    // recording of its sound, say).
    double loopZeroWall = 0.;
    // Every scene that took over the screen, in order; a music played
    // again starts a new entry (Scene0's), even where no frame showed the
    // scene before.
    std::vector<SceneChange> scenes;
    // Loop clock readings, in seconds, at which a music that had ended was
    // played again from its beginning.
    std::vector<float> musicRestarts;
    // The loop clock's reading, in seconds, at the check that let the last
    // frame of the show be drawn (0 when none was): at most 60 s.
    float lastFrame = 0.f;
    // The loop clock's reading, in seconds, at the check that ended the show.
    float loopEnd = 0.f;
    End end = End::Closed;

    // A frame of `scene` at music time `musicTime` drawn after the check at
    // loop time `loopTime`.
    void shown(ActiveScene scene, float loopTime, float musicTime);
    // The music was played again from its beginning at loop time `loopTime`.
    void musicRestarted(float loopTime);
    // The show ended at the check at loop time `loopTime`; the outcome, whole.
    ShowOutcome endedBy(End why, float loopTime);
};

// One line each, for example
//   loop clock started 3.412 s after program start, its zero at 1798984800.123456 s of the system clock
//   Scene0 from 0.517 s of loop clock, at 0.017 s of music
//   Scene1 from 6.101 s of loop clock, at 5.595 s of music
//   music played again at 61.2 s of loop clock   (a music shorter than the show)
//   last frame at 59.996 s of loop clock
//   show ended at 60.013 s of loop clock: end of show
std::ostream& operator<<(std::ostream& out, const ShowOutcome& outcome);
