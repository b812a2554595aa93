/*
 * Gathers a show's scene changes, music restarts and end, then prints them as text. Calls are
 * expected in loop-clock order, because shown() compares its newest entry with the latest restart.
 * endedBy() fills in the ending and returns a copy of the whole record, which operator<< prints.
 */
#include "app/ShowOutcome.hpp"

#include <iomanip>
#include <ostream>

namespace {

const char* describe(ShowOutcome::End end)
{
    switch (end) {
    case ShowOutcome::End::EndOfShow: return "end of show";
    case ShowOutcome::End::Escape: return "Escape";
    case ShowOutcome::End::AltF4: return "Alt-F4";
    case ShowOutcome::End::RightButton: return "right mouse button";
    case ShowOutcome::End::Closed: return "window closed";
    }
    return "";
}

} // namespace

void ShowOutcome::shown(ActiveScene scene, float loopTime, float musicTime)
{
    lastFrame = loopTime;
    // True until an entry at or after the latest restart exists: with Scene0 entered at 0.5 and a
    // restart at 61.2, a Scene0 frame at 61.2 adds one entry, and the next adds none.
    const bool restarted = !musicRestarts.empty() && (scenes.empty() || scenes.back().loopTime < musicRestarts.back());
    if (scenes.empty() || scenes.back().scene != scene || restarted)
        scenes.push_back({scene, loopTime, musicTime});
}

void ShowOutcome::musicRestarted(float loopTime)
{
    musicRestarts.push_back(loopTime);
}

ShowOutcome ShowOutcome::endedBy(End why, float loopTime)
{
    end = why;
    loopEnd = loopTime;
    return *this;
}

std::ostream& operator<<(std::ostream& out, const ShowOutcome& outcome)
{
    // std::fixed and setprecision persist on the stream, so the caller's settings are saved here
    // and put back at the end.
    const std::ios::fmtflags flags = out.flags();
    const std::streamsize precision = out.precision();
    out << std::fixed << std::setprecision(3) << "loop clock started " << outcome.loopStart
        << " s after program start, its zero at " << std::setprecision(6) << outcome.loopZeroWall
        << std::setprecision(3) << " s of the system clock\n";
    for (const ShowOutcome::SceneChange& change : outcome.scenes)
        out << sceneName(change.scene) << " from " << change.loopTime << " s of loop clock, at " << change.musicTime
            << " s of music\n";
    for (const float restart : outcome.musicRestarts)
        out << "music played again at " << restart << " s of loop clock\n";
    out << "last frame at " << outcome.lastFrame << " s of loop clock\n";
    out << "show ended at " << outcome.loopEnd << " s of loop clock: " << describe(outcome.end);
    out.flags(flags);
    out.precision(precision);
    return out;
}
