#include "support/ResDirectory.hpp"
#include "support/RowName.hpp"
#include "SquGrid.hpp"
#include "scenes/ShowTimes.hpp"

#include <SFML/Graphics/Image.hpp>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

// The real program making captures without a display, as a user runs it.
namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status;
    std::string output;
};

// Runs a shell command with DISPLAY unset, its errors joined to its output.
Outcome run(const std::string& command)
{
    const std::string line = "env -u DISPLAY -u WAYLAND_DISPLAY " + command + " 2>&1";
    FILE* pipe = popen(line.c_str(), "r");
    std::string output;
    char chunk[4096];
    std::size_t read = 0;
    while (pipe != nullptr && (read = std::fread(chunk, 1, sizeof chunk, pipe)) > 0)
        output.append(chunk, read);
    const int status = pipe != nullptr ? pclose(pipe) : -1;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

std::string zolke(const std::string& arguments)
{
#ifdef ZOLKE_PRELOAD
    // A sanitizer build: the program keeps Mesa's driver loaded past the
    // end of its context (tests/app/CMakeLists.txt says why), and the
    // preloaded driver comes before the sanitizer's runtime.
    return std::string("/usr/bin/env LD_PRELOAD=") + ZOLKE_PRELOAD +
           " ASAN_OPTIONS=\"$ASAN_OPTIONS:verify_asan_link_order=0\" " + ZOLKE_PROGRAM + " " + arguments;
#else
    return std::string(ZOLKE_PROGRAM) + " " + arguments;
#endif
}

// A working directory holding the show's real content.
class RealRes {
public:
    RealRes() { m_res.copyFrom(ZOLKE_RES); }

private:
    ResDirectory m_res;
};

sf::Image load(const fs::path& path)
{
    sf::Image image;
    EXPECT_TRUE(image.loadFromFile(path.string())) << path;
    return image;
}

bool samePixels(const sf::Image& a, const sf::Image& b)
{
    return a.getSize() == b.getSize() &&
           std::equal(a.getPixelsPtr(), a.getPixelsPtr() + a.getSize().x * a.getSize().y * 4, b.getPixelsPtr());
}

// Share of pixels brighter than near-black.
double litShare(const sf::Image& image)
{
    long lit = 0;
    for (unsigned y = 0; y < image.getSize().y; ++y)
        for (unsigned x = 0; x < image.getSize().x; ++x) {
            const sf::Color c = image.getPixel(x, y);
            lit += c.r + c.g + c.b > 30 ? 1 : 0;
        }
    return static_cast<double>(lit) / (image.getSize().x * image.getSize().y);
}

double differingShare(const sf::Image& a, const sf::Image& b)
{
    long differing = 0;
    for (unsigned y = 0; y < a.getSize().y; ++y)
        for (unsigned x = 0; x < a.getSize().x; ++x)
            differing += a.getPixel(x, y) != b.getPixel(x, y) ? 1 : 0;
    return static_cast<double>(differing) / (a.getSize().x * a.getSize().y);
}

// Music times as the program reads them and names its stills by: three
// decimals.
std::string musicTime(float seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", static_cast<double>(seconds));
    return text;
}

std::string stillName(float seconds)
{
    const std::string time = musicTime(seconds);
    return (time.size() < 6 ? "0" : "") + time + ".png";
}

// The --at list of `times`.
std::string stillTimes(std::initializer_list<float> times)
{
    std::string list;
    for (const float t : times)
        list += (list.empty() ? "" : ",") + musicTime(t);
    return list;
}

TEST(CaptureTest, StillsOfTheFiveScenesAreLitDifferentAndTheSameEveryRun)
{
    using namespace ShowTimes;
    RealRes res;
    // The middle of each scene, the last one ending with the show.
    const float middles[] = {scene1 / 2.f, (scene1 + scene1_5) / 2.f, (scene1_5 + scene2) / 2.f,
                             (scene2 + scene3) / 2.f, (scene3 + end - leadIn) / 2.f};
    const std::string at = stillTimes({middles[0], middles[1], middles[2], middles[3], middles[4]});
    for (const char* directory : {"first", "second"}) {
        const Outcome capture = run(zolke(std::string("--capture ") + directory + " --at " + at + " --size 320x180"));
        ASSERT_EQ(capture.status, 0) << capture.output;
    }
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& file : fs::directory_iterator("first"))
        ++files;
    EXPECT_EQ(files, std::size(middles)) << "nothing but the stills";
    std::vector<std::string> names;
    for (const float t : middles)
        names.push_back(stillName(t));
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        const sf::Image still = load(fs::path("first") / names[i]);
        EXPECT_EQ(still.getSize(), sf::Vector2u(320, 180));
        // The closing text is a thin line on black.
        EXPECT_GT(litShare(still), 0.01);
        EXPECT_TRUE(samePixels(still, load(fs::path("second") / names[i])));
        // The logo scene and the closing text are both small figures on
        // black, so two scenes can share most of their pixels (black).
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_GT(differingShare(still, load(fs::path("first") / names[j])), 0.1) << "against " << names[j];
    }
}

TEST(CaptureTest, StillsFollowTheScheduleOfTheLiveShow)
{
    // Just after the opening's last beat, the last frame before the tile
    // field, and one of the field's first frames (at 60 frames a second).
    const float completeAt = ShowTimes::beats.back() + 0.05f;
    const float beforeAt = ShowTimes::scene1 - 0.001f;
    const float afterAt = ShowTimes::scene1 + 0.02f;
    RealRes res;
    const Outcome capture =
        run(zolke("--capture stills --at " + stillTimes({completeAt, beforeAt, afterAt}) + " --size 320x180"));
    ASSERT_EQ(capture.status, 0) << capture.output;
    // The opening picture stands complete from its last beat to the end of its scene.
    const sf::Image complete = load("stills/" + stillName(completeAt));
    const sf::Image before = load("stills/" + stillName(beforeAt));
    const sf::Image after = load("stills/" + stillName(afterAt));
    EXPECT_TRUE(samePixels(complete, before));
    EXPECT_GT(differingShare(before, after), 0.5) << "the tile field follows at " << ShowTimes::scene1 << " s";
}

TEST(CaptureTest, StillsBetweenBeatsShowTheSquaresOfTheBeatsPassed)
{
    ResDirectory res;
    res.write("scene0.squ", squgrid::gridPicture());
    res.write("scene1.squ", squbytes::header(0, 0));
    res.write("scene2.squ", squbytes::header(0, 0));
    const sf::Vector2u size = squgrid::fifthOfCanvas;
    // Halfway between the first and second beats, and between the second and third.
    const float oneBeat = (ShowTimes::beats[0] + ShowTimes::beats[1]) / 2.f;
    const float twoBeats = (ShowTimes::beats[1] + ShowTimes::beats[2]) / 2.f;
    const Outcome capture = run(zolke("--capture stills --at " + stillTimes({oneBeat, twoBeats}) + " --size " +
                                      std::to_string(size.x) + "x" + std::to_string(size.y)));
    ASSERT_EQ(capture.status, 0) << capture.output;
    EXPECT_EQ(squgrid::shownPrefix(load("stills/" + stillName(oneBeat))), ShowTimes::squaresPerBeat);
    EXPECT_EQ(squgrid::shownPrefix(load("stills/" + stillName(twoBeats))), 2 * ShowTimes::squaresPerBeat);
}

struct Probe {
    std::string streams;
    std::string size;
    double seconds = 0.;
};

Probe probe(const std::string& file)
{
    Probe result;
    result.streams = run("ffprobe -v error -show_entries stream=codec_type -of default=nw=1:nk=1 " + file).output;
    result.size = run("ffprobe -v error -select_streams v -show_entries stream=width,height,pix_fmt,codec_name -of "
                      "csv=p=0 " +
                      file)
                      .output;
    result.seconds =
        std::stod("0" + run("ffprobe -v error -show_entries format=duration -of default=nw=1:nk=1 " + file).output);
    return result;
}

TEST(CaptureTest, VideoOfTheWholeShowWithMusicTheSameEveryRun)
{
    RealRes res;
    // Every frame from loop time 0 to the end, both included.
    constexpr int fps = 5;
    const int frameCount = static_cast<int>(ShowTimes::end * fps) + 1;
    const std::string count = std::to_string(frameCount);
    std::string frames[2];
    for (int i = 0; i < 2; ++i) {
        const std::string file = "show" + std::to_string(i) + ".mp4";
        const Outcome capture = run(zolke("--capture " + file + " --size 96x54 --fps " + std::to_string(fps)));
        ASSERT_EQ(capture.status, 0) << capture.output;
        EXPECT_NE(capture.output.find(count + " / " + count + " frames (100 %)"), std::string::npos) << capture.output;
        const Probe found = probe(file);
        EXPECT_EQ(found.streams, "video\naudio\n");
        EXPECT_EQ(found.size, "h264,96,54,yuv420p\n");
        EXPECT_NEAR(found.seconds, static_cast<double>(frameCount) / fps, 0.3);
        frames[i] = run("ffmpeg -v error -i " + file + " -map 0:v -f framemd5 -").output;
    }
    std::istringstream lines(frames[0]);
    int decoded = 0;
    for (std::string line; std::getline(lines, line);)
        decoded += line.rfind("0,", 0) == 0 ? 1 : 0;
    EXPECT_EQ(decoded, frameCount);
    EXPECT_EQ(frames[0], frames[1]);
    // The lead-in is black, the opening after its last beat is not.
    const int leadInFrame = 1;
    ASSERT_LT(static_cast<float>(leadInFrame) / fps, ShowTimes::leadIn);
    const int openingFrame = static_cast<int>((ShowTimes::leadIn + ShowTimes::beats.back()) * fps) + 1;
    const Outcome stills = run("ffmpeg -v error -i show0.mp4 -vf select='eq(n\\," + std::to_string(leadInFrame) +
                               ")+eq(n\\," + std::to_string(openingFrame) + ")' -vsync 0 frame%d.png");
    ASSERT_EQ(stills.status, 0) << stills.output;
    EXPECT_LT(litShare(load("frame1.png")), 0.01);
    EXPECT_GT(litShare(load("frame2.png")), 0.1);
}

struct FailureRow {
    std::string name;
    std::string command;
    std::string message;
};

class CaptureFailureTest : public ::testing::TestWithParam<FailureRow> {};

TEST_P(CaptureFailureTest, SaysWhyAndLeavesNoVideo)
{
    const FailureRow& row = GetParam();
    RealRes res;
    fs::create_directory("out");
    const Outcome capture = run(row.command);
    EXPECT_EQ(capture.status, 1) << capture.output;
    EXPECT_NE(capture.output.find(row.message), std::string::npos) << capture.output;
    for (const auto& file : fs::directory_iterator("out"))
        ADD_FAILURE() << "left behind: " << file.path();
}

const FailureRow failures[] = {
    {"NoFfmpeg", "env PATH=/nonexistent " + zolke("--capture out/show.mp4 --size 64x36 --fps 2"),
     "Cannot make the video out/show.mp4: ffmpeg was not found on the PATH."},
    {"PartyNoFfmpeg", "env PATH=/nonexistent " + zolke("--capture out/show.mp4 --video party --size 1280x720"),
     "Cannot make the video out/show.mp4: ffmpeg was not found on the PATH."},
    {"NoDirectory", zolke("--capture out/missing/show.mp4 --size 64x36 --fps 2"),
     "Cannot write out/missing/show.mp4.partial: No such file or directory."},
    // An encoder that reads every frame and ends well but writes no file,
    // as ffmpeg does when it misreads the name it was given.
    {"EncoderWritesNothing",
     "bash -c 'mkdir -p fake && printf \"#!/bin/sh\\nexec /bin/cat >/dev/null\\n\" >fake/ffmpeg && "
     "chmod +x fake/ffmpeg && PATH=$PWD/fake exec " +
         zolke("--capture out/show.mp4 --size 64x36 --fps 2") + "'",
     "Cannot make the video out/show.mp4: ffmpeg ended well but wrote nothing to out/show.mp4.partial."},
    // The file-size limit stands for a disk that fills: ffmpeg is stopped
    // when its file reaches 20 kB.
    {"DiskFills", "bash -c 'ulimit -f 20; exec " + zolke("--capture out/show.mp4 --size 64x36 --fps 2") + "'",
     "Cannot make the video out/show.mp4: ffmpeg "},
};

INSTANTIATE_TEST_SUITE_P(Table, CaptureFailureTest, ::testing::ValuesIn(failures), rowName<FailureRow>);

// An encoder that writes the file it is asked for, then fails without
// reading a frame.
constexpr const char* failingEncoder = R"(#!/bin/sh
for last; do :; done
: >"$last"
echo "no room for the intermediate" >&2
exit 1
)";

TEST(CaptureTest, PartyVideoWhoseEncoderFailsSaysWhyAndLeavesNothing)
{
    RealRes res;
    fs::create_directories("out");
    fs::create_directories("bin");
    {
        std::ofstream script("bin/ffmpeg");
        script << failingEncoder;
    }
    fs::permissions("bin/ffmpeg", fs::perms::owner_all);
    const Outcome capture =
        run("env PATH=bin:/usr/bin:/bin " + zolke("--capture out/show.mp4 --video party --size 1280x720"));
    EXPECT_EQ(capture.status, 1) << capture.output;
    EXPECT_NE(capture.output.find("no room for the intermediate"), std::string::npos) << capture.output;
    EXPECT_NE(capture.output.find("Cannot make the video out/show.mp4: ffmpeg "), std::string::npos) << capture.output;
    for (const auto& file : fs::directory_iterator("out"))
        ADD_FAILURE() << "left behind: " << file.path();
}

} // namespace
