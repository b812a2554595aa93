/*
 * Feeds command lines to parseOptions and checks the status it returns, the Options it fills and
 * the text it sends to its two streams. A table row holds the arguments and the outcome, and the
 * one test branches on the row's status: options are compared when the program goes on, the output
 * stream is searched for help and version, and the error stream is checked for a complaint
 * followed by the usage. The strings that rows point into are built above the table, because
 * objects in one file are initialized from top to bottom.
 */
#include "facts/ShowTimes.hpp"
#include "main/Options.hpp"
#include "support/RowName.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using Mode = Options::Mode;

// One command line and its outcome. The arguments leave out the program's name, which the test
// puts in front. They are bare pointers, so whatever they point to must live as long as the table:
// literals do, and so do the strings at namespace scope.
struct OptionsRow {
    std::string name;
    std::vector<const char*> arguments;
    // Exit status parseOptions asks for; -1: the program goes on.
    int status;
    // The test compares the parsed mode with this field and not with expected.mode, so a row that
    // goes on has to name its mode here as well as in expected.
    Mode mode = Mode::Show;
    // For rows that go on: what they must have set.
    Options expected{};
    // For rows that stop with 2: a piece of the one line saying why.
    std::string complaint{};
};

// How the live show is shown.
enum class Window { Fullscreen, Windowed };

// Builds the Options a row expects. The default arguments stand for what parseOptions leaves when
// an option is absent: no size, 60 frames a second, no still times, fullscreen, start at 0. A row
// therefore spells out only what its command line changes, plus the arguments before it.
Options with(Mode mode, const std::string& path = "", sf::Vector2u size = {}, unsigned fps = 60,
             std::vector<float> times = {}, Window window = Window::Fullscreen, float start = 0.f)
{
    Options options;
    options.mode = mode;
    options.capturePath = path;
    options.size = size;
    options.fps = fps;
    options.stillTimes = std::move(times);
    options.windowed = window == Window::Windowed;
    options.startSeconds = start;
    return options;
}

// The frame rate has no default here because the party format changes it: the PartyVideo row gives
// no --fps and still expects 30, where a standard video expects 60.
Options party(const std::string& path, sf::Vector2u size, unsigned fps)
{
    Options options = with(Mode::Video, path, size, fps);
    options.videoFormat = VideoFormat::Party;
    return options;
}

// The music time of the show's last frame, and times just after it, as
// they are written on the command line.
const float lastMusicTime = ShowTimes::end - ShowTimes::leadIn;
// The value is written with the six decimals of std::to_string, and the row using it expects
// exactly lastMusicTime back, so that time has to survive the trip through text. The row also
// covers the form with an equals sign, as the others pass the value as a separate argument.
const std::string startAtTheLastFrame = "--start=" + std::to_string(lastMusicTime);
// A tenth of a second is well above the rounding of six decimals, so the text is sure to lie past
// the end.
const std::string afterTheEnd = std::to_string(lastMusicTime + 0.1f);
// The first time, 3, is valid, so the refusal has to come from checking the later entries of the
// list too.
const std::string atAfterTheEnd = "3," + afterTheEnd;

// Rows with -1 go on, rows with 0 print and stop, rows with 2 complain. Some pin rules that are
// easy to lose: the extension counts in either case (a/b.MP4 is a video), repeated --at options
// add up in the order given (1, then 0, unsorted), and an odd size such as 99x51 is fine for
// stills while 641x360 is refused for a video.
const OptionsRow rows[] = {
    {"NothingIsTheShow", {}, -1, Mode::Show, with(Mode::Show)},
    {"WindowedAtASize",
     {"--windowed", "--size", "1280x720"},
     -1,
     Mode::Show,
     with(Mode::Show, "", {1280, 720}, 60, {}, Window::Windowed)},
    {"StartLate", {"--start", "41.5"}, -1, Mode::Show, with(Mode::Show, "", {}, 60, {}, Window::Fullscreen, 41.5f)},
    {"StartAtTheLastFrame",
     {startAtTheLastFrame.c_str()},
     -1,
     Mode::Show,
     with(Mode::Show, "", {}, 60, {}, Window::Fullscreen, lastMusicTime)},
    {"Video", {"--capture", "show.mp4"}, -1, Mode::Video, with(Mode::Video, "show.mp4")},
    {"VideoSmallAndSlow",
     {"--capture", "a/b.MP4", "--size", "640x360", "--fps", "30"},
     -1,
     Mode::Video,
     with(Mode::Video, "a/b.MP4", {640, 360}, 30)},
    {"Stills",
     {"--capture", "stills", "--at", "3,17,30.5"},
     -1,
     Mode::Stills,
     with(Mode::Stills, "stills", {}, 60, {3.f, 17.f, 30.5f})},
    {"StillsTwoAts",
     {"--capture", "s", "--at", "1", "--at", "0"},
     -1,
     Mode::Stills,
     with(Mode::Stills, "s", {}, 60, {1.f, 0.f})},
    {"StillsMayBeOdd",
     {"--capture", "s", "--at", "1", "--size", "99x51"},
     -1,
     Mode::Stills,
     with(Mode::Stills, "s", {99, 51}, 60, {1.f})},
    {"Help", {"--help"}, 0},
    {"Version", {"--version"}, 0},
    {"UnknownOption", {"--fast"}, 2, Mode::Show, {}, "--fast"},
    {"StrayArgument", {"show.mp4"}, 2, Mode::Show, {}, "show.mp4"},
    {"SizeWithoutX", {"--size", "1280"}, 2, Mode::Show, {}, "expected WxH"},
    {"SizeZero", {"--size", "0x720"}, 2, Mode::Show, {}, "expected WxH"},
    {"SizeHuge", {"--size", "20000x720"}, 2, Mode::Show, {}, "expected WxH"},
    {"SizeNegative", {"--size", "-640x360"}, 2, Mode::Show, {}, "--size"},
    {"SizeTrailing", {"--size", "640x360p"}, 2, Mode::Show, {}, "expected WxH"},
    {"SizeMissing", {"--size"}, 2, Mode::Show, {}, "--size"},
    {"StartNotANumber", {"--start", "soon"}, 2, Mode::Show, {}, "--start"},
    {"StartNegative", {"--start", "-1"}, 2, Mode::Show, {}, "--start"},
    {"StartAfterTheEnd", {"--start", afterTheEnd.c_str()}, 2, Mode::Show, {}, "--start"},
    {"StartWithCapture", {"--start", "3", "--capture", "x.mp4"}, 2, Mode::Show, {}, "--capture"},
    {"VideoNotMp4", {"--capture", "show.avi"}, 2, Mode::Show, {}, ".mp4"},
    {"VideoOddSize", {"--capture", "show.mp4", "--size", "641x360"}, 2, Mode::Show, {}, "even"},
    {"CaptureEmpty", {"--capture", ""}, 2, Mode::Show, {}, "--capture"},
    {"FpsZero", {"--capture", "x.mp4", "--fps", "0"}, 2, Mode::Show, {}, "--fps"},
    {"FpsFractional", {"--capture", "x.mp4", "--fps", "29.97"}, 2, Mode::Show, {}, "--fps"},
    {"FpsAlone", {"--fps", "30"}, 2, Mode::Show, {}, "--capture"},
    {"AtAlone", {"--at", "3"}, 2, Mode::Show, {}, "--capture"},
    {"AtAfterTheEnd", {"--capture", "d", "--at", atAfterTheEnd.c_str()}, 2, Mode::Show, {}, "--at"},
    {"AtNotANumber", {"--capture", "d", "--at", "3,x"}, 2, Mode::Show, {}, "--at"},
    {"WindowedCapture", {"--windowed", "--capture", "x.mp4"}, 2, Mode::Show, {}, "--capture"},
    {"PartyVideo", {"--capture", "p.mp4", "--video", "party"}, -1, Mode::Video, party("p.mp4", {}, 30)},
    {"PartyVideo720p",
     {"--capture", "p.mp4", "--video", "party", "--size", "1280x720", "--fps", "30"},
     -1,
     Mode::Video,
     party("p.mp4", {1280, 720}, 30)},
    {"StandardVideoNamed", {"--capture", "s.mp4", "--video", "standard"}, -1, Mode::Video, with(Mode::Video, "s.mp4")},
    {"UnknownVideoFormat", {"--capture", "p.mp4", "--video", "youtube"}, 2, Mode::Show, {}, "standard, party"},
    {"PartyAt60Fps", {"--capture", "p.mp4", "--video", "party", "--fps", "60"}, 2, Mode::Show, {}, "30 fps"},
    {"PartyAt4To3", {"--capture", "p.mp4", "--video", "party", "--size", "1024x768"}, 2, Mode::Show, {}, "1920x1080"},
    {"VideoFormatForStills", {"--capture", "d", "--at", "3", "--video", "party"}, 2, Mode::Show, {}, "--video"},
    {"VideoFormatAlone", {"--video", "party"}, 2, Mode::Show, {}, "--capture"},
};

class OptionsTest : public ::testing::TestWithParam<OptionsRow> {};

// Parses one row's command line into fresh Options and streams, so no row sees what another left
// behind.
TEST_P(OptionsTest, ReadsTheCommandLine)
{
    const OptionsRow& row = GetParam();
    // The parser gets its arguments as main would, with the program's name at index 0.
    std::vector<const char*> argv{"zolke"};
    argv.insert(argv.end(), row.arguments.begin(), row.arguments.end());
    Options options;
    std::ostringstream out;
    std::ostringstream err;
    const std::optional<int> status = parseOptions(static_cast<int>(argv.size()), argv.data(), options, out, err);

    // An empty status means the program goes on; -1 stands for it so that one comparison covers
    // all three outcomes.
    EXPECT_EQ(status.value_or(-1), row.status);
    if (row.status == -1) {
        // A command line that is accepted must be silent on both streams.
        EXPECT_EQ(out.str(), "");
        EXPECT_EQ(err.str(), "");
        EXPECT_EQ(options.mode, row.mode);
        EXPECT_EQ(options.windowed, row.expected.windowed);
        EXPECT_EQ(options.size, row.expected.size);
        EXPECT_EQ(options.startSeconds, row.expected.startSeconds);
        EXPECT_EQ(options.capturePath, row.expected.capturePath);
        EXPECT_EQ(options.fps, row.expected.fps);
        EXPECT_EQ(options.videoFormat, row.expected.videoFormat);
        EXPECT_EQ(options.stillTimes, row.expected.stillTimes);
    } else if (row.status == 0) {
        EXPECT_EQ(err.str(), "");
        // Help is recognized by an option it has to list, version by the program's name followed
        // by a space.
        EXPECT_NE(out.str().find(row.name == "Help" ? "--capture" : "zolke "), std::string::npos) << out.str();
    } else {
        EXPECT_EQ(out.str(), "");
        const std::string text = err.str();
        // Without a line feed this takes the whole text, and the search for the usage further down
        // then finds nothing and fails.
        const std::string first = text.substr(0, text.find('\n'));
        // Searching backwards from position 0 can match at the very start only, so this tests for
        // a prefix.
        EXPECT_EQ(first.rfind("zolke: ", 0), 0u) << first;
        // An empty complaint would be found in any line, so a row with status 2 needs one to check
        // anything.
        EXPECT_NE(first.find(row.complaint), std::string::npos) << first;
        // Then the usage.
        EXPECT_NE(text.find("Usage:", first.size()), std::string::npos) << text;
        // The search begins after the first line, since many complaints name --capture themselves
        // and would satisfy it without a usage.
        EXPECT_NE(text.find("--capture", first.size()), std::string::npos) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, OptionsTest, ::testing::ValuesIn(rows), rowName<OptionsRow>);

} // namespace
