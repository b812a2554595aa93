/*
 * Turns argv into Options in two passes. declare() registers the options with CLI11, which checks
 * values while parsing and stores them in Options, or in Given when they still need converting.
 * settle() then weighs the options together: it picks the mode, converts the size and format name,
 * and fills in a video's frame rate. parseOptions() runs both and maps help, version and errors to
 * an exit status.
 */
#include "main/Options.hpp"

#include "facts/SizeText.hpp"
#include "main/OptionChecks.hpp"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>

namespace {

// Joined by the compiler, so ZOLKE_VERSION must be a string literal.
constexpr const char* versionText = "zolke " ZOLKE_VERSION;

// Takes a copy to lower its case, so "Show.MP4" passes; a bare ".mp4" does not, as a name must
// come before it.
bool endsWithMp4(std::string path)
{
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    std::transform(path.begin(), path.end(), path.begin(), [](unsigned char c) { return std::tolower(c); });
    return path.size() > 4 && path.compare(path.size() - 4, 4, ".mp4") == 0;
}

// What the command line says beyond what CLI11 stores into Options itself:
// the words still to be read, and which options were given at all.
struct Given {
    std::string size;
    std::string videoFormat;
    // These point into the CLI::App that declare() filled, so they must not be used after it is
    // gone.
    const CLI::Option* capture = nullptr;
    const CLI::Option* fps = nullptr;
    const CLI::Option* video = nullptr;
};

CLI::Validator videoFormatName()
{
    return CLI::Validator(
        [](std::string& name) {
            return videoFormatNamed(name) ? std::string()
                                          : "unknown video format " + name + " (known: " + videoFormatNames() + ")";
        },
        "FORMAT");
}

// Declares every option of the program on `app`, read into `options` and
// `given`.
void declare(CLI::App& app, Options& options, Given& given)
{
    // CLI11 keeps references to the variables bound here and fills them during parse(), so
    // `options` and `given` must outlive that call.
    CLI::Option* windowed = app.add_flag("--windowed", options.windowed, "Play in a window instead of fullscreen");
    app.add_option("--size", given.size,
                   "Size of the window or fullscreen mode, or of the pictures of a capture (default: the desktop "
                   "size live, 1920x1080 offscreen)")
        ->check(OptionChecks::size());
    CLI::Option* start =
        app.add_option("--start", options.startSeconds,
                       "Start the live show at this music time in seconds; what shows is what the show shows then")
            ->check(OptionChecks::musicTime());
    CLI::Option* capture =
        app.add_option("--capture", options.capturePath,
                       "Render offline, without a display: the whole show into the video FILE.mp4 (H.264 and AAC, "
                       "through ffmpeg), or with --at PNG stills into a directory")
            ->type_name("FILE.mp4|DIR");
    given.capture = capture;
    given.fps = app.add_option("--fps", options.fps,
                               "Frames per second of a capture (default: 60, or the video format's own)")
                    ->check(CLI::Range(1u, 240u))
                    ->needs(capture);
    given.video = app.add_option("--video", given.videoFormat,
                                 "How the video is encoded: standard (H.264 High at constant quality, 60 fps) or "
                                 "party (what demo parties take: 1920x1080 or 1280x720, 30 fps, H.264 Main 4.1, two "
                                 "passes)")
                      ->type_name("FORMAT")
                      ->check(videoFormatName())
                      ->needs(capture);
    // The comma splits the value before the check, so "1,2.5" gives two times, each checked on its
    // own.
    app.add_option("--at", options.stillTimes, "Music times of the stills, in seconds: T1,T2,...")
        ->delimiter(',')
        ->check(OptionChecks::musicTime())
        ->needs(capture);
    CLI::Option* report =
        app.add_flag("--report-timeline", options.reportTimeline,
                     "When the live show is over, print when its loop clock started and how it ended");
    app.set_version_flag("--version", versionText);
    // These options concern the live show only, so giving one together with --capture is a parse
    // error.
    report->excludes(capture);
    start->excludes(capture);
    windowed->excludes(capture);
}

// Settles what the options ask for once each has been read on its own: the
// mode, the size, a video's format and frame rate. False, with `why`, when
// the options do not fit together.
bool settle(const Given& given, Options& options, std::string& why)
{
    // The mode below goes by the path's text, so an empty name would otherwise start the live
    // show, or ask for stills without a directory.
    if (given.capture->count() > 0 && options.capturePath.empty()) {
        why = "--capture needs a file or directory name";
        return false;
    }
    // Without --size the text is empty and does not parse, which leaves options.size at zero, the
    // mark for the default size.
    if (const std::optional<SizeText::Size> parsed = SizeText::parse(given.size))
        options.size = {parsed->width, parsed->height};
    // Stills are tested first because --at needs --capture: a stills run has a capture path too.
    if (!options.stillTimes.empty())
        options.mode = Options::Mode::Stills;
    else if (!options.capturePath.empty())
        options.mode = Options::Mode::Video;

    if (given.video->count() > 0 && options.mode != Options::Mode::Video) {
        why = "--video: stills are PNG pictures; --video names the format of a video";
        return false;
    }
    if (options.mode != Options::Mode::Video)
        return true;
    if (!endsWithMp4(options.capturePath)) {
        why = "--capture: a video is written as MP4, so its name must end in .mp4 (stills need --at): " +
              options.capturePath;
        return false;
    }
    // The name already passed videoFormatName() during parsing, so the lookup finds a format here.
    if (given.video->count() > 0)
        options.videoFormat = *videoFormatNamed(given.videoFormat);
    // Goes by whether --fps was given, not by its value: an explicit 60 stays 60 for any format
    // and is judged below. The format must be settled before its default rate is taken.
    if (given.fps->count() == 0)
        options.fps = defaultFps(options.videoFormat);
    std::string refused;
    if (!videoFormatTakes(options.videoFormat, options.size, options.fps, refused)) {
        why = "--capture " + options.capturePath + ": " + refused;
        return false;
    }
    return true;
}

} // namespace

// When a status is returned, `options` may already be partly filled.
std::optional<int> parseOptions(int argc, const char* const* argv, Options& options, std::ostream& out,
                                std::ostream& err)
{
    CLI::App app("ZOLKE, a one-minute real-time audiovisual demo. It reads Res/ in the working directory, or "
                 "beside the program when the working directory has none; with no options it plays the show "
                 "fullscreen.",
                 "zolke");
    Given given;
    declare(app, options, given);
    const auto fail = [&](const std::string& what) {
        err << "zolke: " << what << '\n' << app.help();
        return 2;
    };
    try {
        // Help and version requests arrive as exceptions derived from CLI::ParseError, so their
        // handlers must come before the general one, or --help would exit with 2.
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
    std::string why;
    if (!settle(given, options, why))
        return fail(why);
    return std::nullopt;
}
