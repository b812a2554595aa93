#pragma once

#include "capture/EncoderPlan.hpp"
#include "show/Schedule.hpp"

#include <SFML/System/Vector2.hpp>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

// What the command line asks of the program. With no arguments: the show,
// fullscreen at the desktop size, from the beginning.
struct Options {
    enum class Mode {
        Show,   // live, in a window
        Video,  // the whole show rendered offline into `capturePath`
        Stills, // PNG pictures at `stillTimes` into the directory `capturePath`
    };

    Mode mode = Mode::Show;
    bool windowed = false;
    // Zero: the desktop size live, 1920 x 1080 offscreen.
    sf::Vector2u size;
    // Music time the live show starts at.
    float startSeconds = 0.f;
    std::string capturePath;
    VideoFormat videoFormat = VideoFormat::Standard;
    // The video format's own rate unless asked for.
    unsigned fps = standardFps;
    // Music times of the stills, in the order asked.
    std::vector<float> stillTimes;
    // Live: print, once the show is over, when its loop clock started and
    // how it ended (standard output).
    bool reportTimeline = false;
};

// Reads the command line into `options`. Returns the status to exit with
// when the program has nothing more to do: 0 after --help or --version
// (printed on `out`), 2 after a bad option or value (one line saying what is
// wrong, then the usage, on `err`). Returns nothing when the program should
// go on with `options`.
std::optional<int> parseOptions(int argc, const char* const* argv, Options& options, std::ostream& out,
                                std::ostream& err);
