#include "support/Command.hpp"
#include "support/ResDirectory.hpp"
#include "support/RowName.hpp"
#include "support/SceneMiddles.hpp"
#include "SquGrid.hpp"
#include "facts/ShowTimes.hpp"
#include "show/Schedule.hpp"

#include <SFML/Graphics/Image.hpp>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

// The real program making captures without a display, as a user runs it.
namespace {

namespace fs = std::filesystem;

using Outcome = CommandOutcome;

// Runs a shell command with DISPLAY unset, its errors joined to its output.
Outcome run(const std::string& command)
{
    return runCommand("env -u DISPLAY -u WAYLAND_DISPLAY " + command);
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
    RealRes res;
    const std::array<float, 5> middles = sceneMiddles();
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
    // Range, matrix, transfer and primaries, as ffprobe lists them.
    std::string colours;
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
    result.colours = run("ffprobe -v error -select_streams v -show_entries "
                         "stream=color_space,color_primaries,color_transfer,color_range -of csv=p=0 " +
                         file)
                         .output;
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
        EXPECT_EQ(found.colours, "tv,bt709,bt709,bt709\n");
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

// PSNR in dB over R, G and B of picture `a` against picture `b`, as each
// comes out of the ffmpeg filter chain given for it.
double psnr(const std::string& a, const std::string& aFilters, const std::string& b, const std::string& bFilters)
{
    const Outcome measured = run("ffmpeg -hide_banner -i " + a + " -i " + b + " -lavfi '[0]" + aFilters +
                                 ",format=rgb24[a];[1]" + bFilters + ",format=rgb24[b];[a][b]psnr' -f null -");
    const std::size_t at = measured.output.rfind("average:");
    EXPECT_NE(at, std::string::npos) << measured.output;
    return at == std::string::npos ? 0. : std::stod(measured.output.substr(at + 8));
}

// A player decodes the video as its tags say, BT.709 in limited range. Its
// frames then differ from the stills of the same music times only by what
// the encoder gave up, once the stills go through the same 4:2:0 the video
// has (ffmpeg's own BT.709 conversion, chroma sited left), so that chroma
// subsampling, which no player can undo, is on both sides.
TEST(CaptureTest, APlayerDecodesTheStillsColours)
{
    RealRes res;
    constexpr unsigned fps = 2;
    const std::string options = " --size 320x180 --fps " + std::to_string(fps);
    const Outcome video = run(zolke("--capture colours.mp4" + options));
    ASSERT_EQ(video.status, 0) << video.output;
    // The scenes of saturated colours, where a wrong matrix shows most.
    const std::array<float, 5> middles = sceneMiddles();
    const std::array<float, 3> times{middles[0], middles[1], middles[2]};
    const Outcome stills = run(zolke("--capture stills --at " + stillTimes({times[0], times[1], times[2]}) + options));
    ASSERT_EQ(stills.status, 0) << stills.output;

    const std::string inTheVideosColours =
        "zscale=matrix=709:range=limited:chromal=left:filter=bilinear,format=yuv420p,"
        "scale=in_color_matrix=bt709:in_range=tv";
    for (const float music : times) {
        SCOPED_TRACE("music " + musicTime(music) + " s");
        const std::string frame = "select=eq(n\\," + std::to_string(frameAt(music, fps)) + ")";
        const std::string still = "stills/" + stillName(music);
        // At CRF 18 these pictures reach 40 to 42 dB at this size.
        const double asTagged = psnr("colours.mp4", frame + ",scale=in_color_matrix=bt709:in_range=tv", still,
                                     inTheVideosColours);
        EXPECT_GE(asTagged, 35.) << "decoded as tagged";
        std::cout << "music " << musicTime(music) << " s: " << asTagged << " dB decoded as tagged\n";
        // Decoded with the matrix untagged HD is often taken for, the
        // opening picture falls to about 30 dB: the tolerance tells the two
        // apart.
        if (music == times[0]) {
            const double wrong = psnr("colours.mp4", frame + ",scale=in_color_matrix=bt601:in_range=tv", still,
                                      inTheVideosColours);
            EXPECT_LT(wrong, 35.) << "decoded with the wrong matrix";
            std::cout << "music " << musicTime(music) << " s: " << wrong << " dB decoded as BT.601\n";
        }
    }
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
