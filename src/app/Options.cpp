/*
 * Turns the command line into Options by way of CLI11. A returned number is an exit status, 0
 * after help or version and 2 after an error, while nothing means the options are ready. CLI11
 * checks ranges and forbidden combinations during the parse. The mode is then derived from what
 * was given, and the rules that hold for a video alone are checked last.
 */
#include "app/Options.hpp"

#include "app/SizeText.hpp"
#include "scenes/ShowTimes.hpp"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>

namespace {

constexpr const char* versionText = "zolke " ZOLKE_VERSION;
// Music time of the last frame: the loop clock's end less the lead-in.
constexpr double lastMusicSecond = ShowTimes::end - ShowTimes::leadIn;

bool endsWithMp4(std::string path)
{
    // The lambda takes an unsigned char because std::tolower is undefined for the negative values
    // a plain char can hold.
    std::transform(path.begin(), path.end(), path.begin(), [](unsigned char c) { return std::tolower(c); });
    // A bare ".mp4" has size 4 and is refused for want of a name; the size test also keeps the
    // subtraction from wrapping on shorter paths.
    return path.size() > 4 && path.compare(path.size() - 4, 4, ".mp4") == 0;
}

} // namespace

std::optional<int> parseOptions(int argc, const char* const* argv, Options& options, std::ostream& out,
                                std::ostream& err)
{
    CLI::App app("ZOLKE, a one-minute real-time audiovisual demo. It reads Res/ in the working directory; with no "
                 "options it plays the show fullscreen.",
                 "zolke");
    std::string size;
    // CLI11 takes an empty string from a validator as success and other text as the error message.
    const CLI::Validator sizeFormat(
        [](std::string& text) {
            return SizeText::parse(text) ? std::string()
                                         : "expected WxH with both sides from 1 to " +
                                               std::to_string(SizeText::largestSide) + ", got " + text;
        },
        "WxH");

    CLI::Option* windowed = app.add_flag("--windowed", options.windowed, "Play in a window instead of fullscreen");
    app.add_option("--size", size,
                   "Size of the window, or of the pictures of a capture (default: the desktop size live, "
                   "1920x1080 offscreen)")
        ->check(sizeFormat);
    CLI::Option* start =
        app.add_option("--start", options.startSeconds,
                       "Start the live show at this music time in seconds; what shows is what the show shows then")
            ->check(CLI::Range(0.0, lastMusicSecond));
    CLI::Option* capture =
        app.add_option("--capture", options.capturePath,
                       "Render offline, without a display: the whole show into the video FILE.mp4 (H.264 and AAC, "
                       "through ffmpeg), or with --at PNG stills into a directory")
            ->type_name("FILE.mp4|DIR");
    app.add_option("--fps", options.fps, "Frames per second of a capture (default 60)")
        ->check(CLI::Range(1u, 240u))
        ->needs(capture);
    app.add_option("--at", options.stillTimes, "Music times of the stills, in seconds: T1,T2,...")
        ->delimiter(',')
        ->check(CLI::Range(0.0, lastMusicSecond))
        ->needs(capture);
    CLI::Option* report =
        app.add_flag("--report-timeline", options.reportTimeline,
                     "When the live show is over, print when its loop clock started and how it ended");
    app.set_version_flag("--version", versionText);
    report->excludes(capture);
    start->excludes(capture);
    windowed->excludes(capture);

    const auto fail = [&](const std::string& what) {
        err << "zolke: " << what << '\n' << app.help();
        return 2;
    };
    try {
        // The help and version exceptions derive from ParseError, so they must be caught before
        // it; otherwise asking for help would return 2.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        return 0;
    } catch (const CLI::CallForVersion&) {
        out << versionText << '\n';
        return 0;
    } catch (const CLI::ParseError& error) {
        return fail(error.what());
    }

    // An empty argument still counts as given, but without --at the mode choice below would take
    // it for no capture at all.
    if (capture->count() > 0 && options.capturePath.empty())
        return fail("--capture needs a file or directory name");
    if (const std::optional<SizeText::Size> parsed = SizeText::parse(size))
        options.size = {parsed->width, parsed->height};
    // Still times are tested first: --at needs --capture, so stills have a path as well and would
    // pass for a video in the other order.
    if (!options.stillTimes.empty())
        options.mode = Options::Mode::Stills;
    else if (!options.capturePath.empty())
        options.mode = Options::Mode::Video;

    if (options.mode == Options::Mode::Video) {
        if (!endsWithMp4(options.capturePath))
            return fail("--capture: a video is written as MP4, so its name must end in .mp4 (stills need --at): " +
                        options.capturePath);
        // 1919x1080 is refused here, while stills may have odd sides.
        if (options.size.x % 2 != 0 || options.size.y % 2 != 0)
            return fail("--size: a video needs an even width and height, got " + size);
    }
    return std::nullopt;
}
