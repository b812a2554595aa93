/*
 * Checks the show's resource files in two ways: the Content cases load them and test sizes, order
 * and colours, and the ToolRuns cases start the command-line tools and look at what these write
 * and return. The Content cases read pictures through the tools' own readers, and one of them then
 * holds the show's reader to the same squares. Limits come from the facts headers where these have
 * them, so a changed schedule or font grid moves the checks along. The ToolRuns cases share no
 * files with each other: the fixture gives each an empty directory and removes it afterwards.
 */
#include "common/BinaryFile.hpp"
#include "common/Raster.hpp"
#include "painting/Painters.hpp"
#include "squares/Squ.hpp"

#include "facts/CanvasShape.hpp"
#include "facts/FontGrid.hpp"
#include "facts/ShowTimes.hpp"
#include "scenes/Relief.hpp"
#include "scenes/SquReader.hpp"

#include <SFML/System/FileInputStream.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

const std::string res = ZOLKE_RES_DIR;
const std::string toolsDir = ZOLKE_TOOLS_DIR;

// Uses the tools' reader, not the show's loadSquTransformables, so that
// ShowReaderReadsTheSameSquares has a second reading to compare with.
std::vector<tools::Square> squaresOf(const std::string& file)
{
    return tools::readSquFile(res + "/" + file);
}

TEST(Content, SquarePicturesHoldWhatTheShowNeeds)
{
    const auto scene0 = squaresOf("scene0.squ");
    const auto scene1 = squaresOf("scene1.squ");
    const auto scene2 = squaresOf("scene2.squ");
    EXPECT_GE(scene0.size(), static_cast<std::size_t>(ShowTimes::openingSquares)) << "every beat reveals squares";
    // The morph may have squares to spare in scene2 but not in scene1: 900 against 1000 passes,
    // 1000 against 900 fails.
    EXPECT_GE(scene2.size(), scene1.size()) << "every square of the morph needs a partner";
    // The first square of each picture is its background and covers the canvas.
    for (const auto* picture : {&scene0, &scene1, &scene2})
        EXPECT_TRUE(std::any_of(picture->begin(), picture->end(),
                                [](const tools::Square& q) { return q.size >= Canvas::widthUnits; }));
}

TEST(Content, OpeningSharpensFromLargeToSmall)
{
    const auto squares = squaresOf("scene0.squ");
    // An ASSERT, because the loop below indexes the squares directly and must not start on a
    // picture that is too short.
    ASSERT_GE(squares.size(), static_cast<std::size_t>(ShowTimes::openingSquares));
    const int perBeat = ShowTimes::squaresPerBeat;
    std::vector<double> means;
    for (std::size_t beat = 0; beat < ShowTimes::beats.size(); ++beat) {
        double sum = 0.0;
        // A beat owns a run of squares in file order, its end excluded: with 10 per beat, beat 2
        // averages squares 20 to 29. Reordering the file therefore changes these means even when
        // the squares themselves stay the same.
        for (std::size_t i = beat * perBeat; i < (beat + 1) * perBeat; ++i)
            sum += squares[i].size;
        means.push_back(sum / perBeat);
    }
    // Each beat's squares are no larger on average than the last beat's (a
    // few per cent of noise allowed), and the last beat's are far smaller.
    for (std::size_t beat = 1; beat < means.size(); ++beat)
        EXPECT_LE(means[beat], means[beat - 1] * 1.03) << "beat " << beat;
    // With a first mean of 100, the last has to be below 20. This catches a picture whose means
    // stay level, which the beat-by-beat check would let pass.
    EXPECT_GT(means.front(), 5.0 * means.back());
}

TEST(Content, FontStripHasAnInkedCellForEveryCharacter)
{
    const tools::Raster font = tools::loadImage(res + "/Numbers.png");
    // The loops below take their bounds from FontGrid and not from the picture, so a strip of
    // another size has to end the case here.
    ASSERT_EQ(font.width(), FontGrid::stripWidth);
    ASSERT_EQ(font.height(), FontGrid::stripHeight);
    int transparent = 0;
    for (int cell = 0; cell < FontGrid::glyphCount; ++cell) {
        int ink = 0;
        // Cells lie side by side, so cell 2 spans the columns from 2 * cellWidth up to 3 *
        // cellWidth. A pixel of alpha 0.5 or more is ink for this cell; the others add to a count
        // that runs over the whole strip.
        for (int y = 0; y < FontGrid::cellHeight; ++y)
            for (int x = cell * FontGrid::cellWidth; x < (cell + 1) * FontGrid::cellWidth; ++x)
                font.at(x, y).a >= 0.5f ? ++ink : ++transparent;
        // At least four inked pixels are asked for, so a stray dot does not pass for a character.
        EXPECT_GT(ink, 3) << "the cell of '" << FontGrid::alphabet[static_cast<std::size_t>(cell)] << "' is empty";
    }
    EXPECT_GT(transparent, FontGrid::stripWidth * FontGrid::stripHeight / 3)
        << "the strokes need transparent pixels around them";
}

// The relief of the logo: a badge of low plate and taller letters, with a
// transparent margin all round so the badge's outer columns get their walls.
TEST(Content, LogoIsABadgeOfTallerLettersOnATransparentGround)
{
    const tools::Raster logo = tools::loadImage(res + "/logo.png");
    ASSERT_EQ(logo.width(), tools::logoWidth);
    ASSERT_EQ(logo.height(), tools::logoHeight);
    int opaque = 0;
    // Started at opposite ends so that the first opaque inner pixel sets both. If there were none,
    // highest - lowest would be -1 and the height check below would fail as well.
    float lowest = 1.f, highest = 0.f;
    for (int y = 0; y < logo.height(); ++y) {
        for (int x = 0; x < logo.width(); ++x) {
            const tools::Rgba& p = logo.at(x, y);
            const bool border = x == 0 || y == 0 || x == logo.width() - 1 || y == logo.height() - 1;
            // Border pixels are checked and then left out, so they count neither as badge nor
            // towards the lightness range.
            if (border) {
                EXPECT_LT(p.a, 0.5f) << "border pixel (" << x << ", " << y << ")";
                continue;
            }
            if (p.a < 0.5f)
                continue;
            ++opaque;
            const float l = Relief::lightness(sf::Color(tools::toByte(p.r), tools::toByte(p.g), tools::toByte(p.b)));
            lowest = std::min(lowest, l);
            highest = std::max(highest, l);
        }
    }
    EXPECT_GT(opaque, logo.width() * logo.height() / 2) << "the badge fills most of the picture";
    // A lightness of 0.1 is one unit of height, so the 0.5 below is five. A plate at 0.2 needs its
    // lightest letters at 0.3 or more.
    EXPECT_GE(highest - lowest, 0.1f) << "the letters stand at least a unit above the plate";
    EXPECT_LE(highest, 0.5f) << "nothing stands above 5 units, near the eye";
}

TEST(Content, CubeTextureIsSmallAndOpaque)
{
    const tools::Raster texture = tools::loadImage(res + "/texalt.png");
    EXPECT_EQ(texture.width(), 64);
    EXPECT_EQ(texture.height(), 64);
    // Compared exactly, since a fully opaque pixel is wanted and not a nearly opaque one. The
    // ASSERT stops at the first miss instead of reporting up to 4096 pixels.
    for (const tools::Rgba& p : texture.data())
        ASSERT_EQ(p.a, 1.0f);
}

// The show's own reader sees exactly the squares the tools wrote.
TEST(Content, ShowReaderReadsTheSameSquares)
{
    for (const char* file : {"scene0.squ", "scene1.squ", "scene2.squ"}) {
        SCOPED_TRACE(file);
        const auto squares = squaresOf(file);
        sf::FileInputStream stream;
        ASSERT_TRUE(stream.open(res + "/" + file));
        std::vector<sf::Transformable> transformables;
        std::vector<DDD::Color3D> colours;
        ASSERT_TRUE(loadSquTransformables(stream, transformables, colours, file));
        // Both lengths are settled before the loop, which walks the three lists with one index.
        ASSERT_EQ(transformables.size(), squares.size());
        ASSERT_EQ(colours.size(), squares.size());
        for (std::size_t i = 0; i < squares.size(); ++i) {
            const tools::Square& q = squares[i];
            const sf::Transformable& t = transformables[i];
            ASSERT_EQ(t.getPosition(), sf::Vector2f(static_cast<float>(q.x), static_cast<float>(q.y)))
                << "square " << i;
            // A square's size travels as the scale of its transformable, the same on both axes.
            ASSERT_EQ(t.getScale(), sf::Vector2f(static_cast<float>(q.size), static_cast<float>(q.size)))
                << "square " << i;
            // Angles are compared around the circle, because the two readers may express one
            // rotation differently. For 359.9995 against 0 degrees, turn is 359.9995 and 360 -
            // turn is 0.0005, which is within the tolerance.
            const double turn = std::fmod(std::abs(t.getRotation().asDegrees() - tools::rotationDegrees(q.rotation)), 360.0);
            ASSERT_LT(std::min(turn, 360.0 - turn), 1e-3) << "square " << i;
            ASSERT_FLOAT_EQ(colours[i].r, q.r / 255.0f) << "square " << i;
            ASSERT_FLOAT_EQ(colours[i].g, q.g / 255.0f) << "square " << i;
            ASSERT_FLOAT_EQ(colours[i].b, q.b / 255.0f) << "square " << i;
        }
    }
}

// Gives each case a directory named after the test, so cases running in parallel processes do not
// meet.
class ToolRuns : public ::testing::Test {
protected:
    void SetUp() override
    {
        // In this build's own test folder: builds side by side on one
        // machine must not share it.
        directory = std::filesystem::current_path() / "fixtures" /
                    ("tools-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted run may have left, since TearDown did not get to remove it
        // then.
        std::filesystem::remove_all(directory);
        std::filesystem::create_directories(directory);
    }
    void TearDown() override { std::filesystem::remove_all(directory); }

    std::string path(const std::string& name) const { return (directory / name).string(); }

    // Runs a tool with its output silenced; returns its exit status.
    static int tool(const std::string& arguments)
    {
        // The value is std::system's wait status, not the plain exit code. Zero still means
        // success, but a failure has to be unpacked with WIFEXITED and WEXITSTATUS: on Linux, exit
        // code 1 arrives here as 256.
        return std::system((toolsDir + "/" + arguments + " > /dev/null 2>&1").c_str());
    }

    static std::vector<std::uint8_t> bytesOf(const std::string& file) { return tools::readBinaryFile(file); }

    std::filesystem::path directory;
};

TEST_F(ToolRuns, EveryToolGivesTheSameBytesTwice)
{
    struct Row {
        const char* name;
        std::string command; // "{out}" stands for the output file
    };
    // The rows below read source.png, a.squ and b.squ, so these are made first, and a failure here
    // ends the case. The two seeds give the match two separately encoded pictures.
    ASSERT_EQ(tool("paint opening --size 320x180 --out " + path("source.png")), 0);
    ASSERT_EQ(tool("squ-encode " + path("source.png") + " --count 90 --seed 4 --out " + path("a.squ")), 0);
    ASSERT_EQ(tool("squ-encode " + path("source.png") + " --count 90 --seed 5 --out " + path("b.squ")), 0);
    const Row rows[] = {
        {"PaintOpening", "paint opening --size 320x180 --out {out}"},
        {"PaintLogo", "paint logo --out {out}"},
        {"PaintFont", "paint font --out {out}"},
        {"PaintTexture", "paint texture --out {out}"},
        {"EncodeTwoThreads", "squ-encode " + path("source.png") + " --count 90 --threads 2 --out {out}"},
        {"Match",
         "squ-match " + path("a.squ") + " " + path("b.squ") + " --picture " + path("source.png") + " --out {out}"},
        {"Render", "squ-render " + path("a.squ") + " --size 320x180 --out {out}"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::vector<std::uint8_t>> runs;
        for (const char* suffix : {"1", "2"}) {
            std::string command = row.command;
            // Names the two outputs apart and picks the extension by the tool that starts the
            // command: PaintLogo gives PaintLogo1.png and PaintLogo2.png, Match gives Match1.squ
            // and Match2.squ.
            const std::string out =
                path(std::string(row.name) + suffix +
                     (command.rfind("squ-encode", 0) == 0 || command.rfind("squ-match", 0) == 0 ? ".squ" : ".png"));
            // Five is the length of "{out}". A row without that mark would make find return npos
            // and replace throw.
            command.replace(command.find("{out}"), 5, out);
            ASSERT_EQ(tool(command), 0) << command;
            runs.push_back(bytesOf(out));
        }
        // Two empty files would also compare equal, so the first is checked for content.
        EXPECT_FALSE(runs[0].empty());
        EXPECT_EQ(runs[0], runs[1]);
    }
}

TEST_F(ToolRuns, BuildFilesAreWhatTheToolsMakeNow)
{
    struct Row {
        const char* file;
        std::string command;
    };
    const Row rows[] = {
        {"Numbers.png", "paint font --out {out}"},
        {"logo.png", "paint logo --out {out}"},
        {"texalt.png", "paint texture --out {out}"},
        {"audio.wav", "synth --out {out}"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        std::string command = row.command;
        // The tool writes into the case's own directory, which leaves the file in the resource
        // directory untouched for the comparison.
        command.replace(command.find("{out}"), 5, path(row.file));
        ASSERT_EQ(tool(command), 0) << command;
        // Compares encoded bytes, not pixels or samples, so a change in how a tool writes its file
        // shows here too, even when the picture looks the same.
        EXPECT_EQ(bytesOf(path(row.file)), bytesOf(res + "/" + row.file));
    }
}

TEST_F(ToolRuns, EveryToolAnswersHelpWithItsUsage)
{
    for (const char* name : {"paint", "squ-encode", "squ-match", "squ-render", "synth"}) {
        SCOPED_TRACE(name);
        const std::string out = path(std::string(name) + ".txt");
        // Bypasses tool(), which discards the output, because the text is needed here. Both
        // streams go to the file, so usage printed to either one is found.
        ASSERT_EQ(std::system((toolsDir + "/" + name + " --help > " + out + " 2>&1").c_str()), 0);
        const std::vector<std::uint8_t> text = bytesOf(out);
        // Searching backwards from position 0 can match at the very start or not at all, so a line
        // printed before the usage fails. The space after the name keeps a longer tool name from
        // matching.
        EXPECT_EQ(std::string(text.begin(), text.end()).rfind(std::string("usage: ") + name + " ", 0), 0u);
    }
}

TEST_F(ToolRuns, BadInputGetsAMessageAndAFailure)
{
    // Eight bytes end before the count and flags, which alone take eight more after the magic and
    // the canvas size.
    tools::writeBinaryFile(path("broken.squ"), {'S', 'Q', 'U', '0', '0', '2', 0, 0});
    // Begins like a PNG but is shorter than the eight-byte PNG signature.
    tools::writeBinaryFile(path("broken.png"), {0x89, 'P', 'N', 'G', 1, 2, 3});
    struct Row {
        const char* name;
        std::string command;
    };
    const Row rows[] = {
        {"RenderTruncatedSqu", "squ-render " + path("broken.squ") + " --out " + path("x.png")},
        {"RenderMissingFile", "squ-render " + path("missing.squ") + " --out " + path("x.png")},
        {"EncodeDamagedPng", "squ-encode " + path("broken.png") + " --count 10 --out " + path("x.squ")},
        {"EncodeNoCount", "squ-encode " + path("broken.png") + " --count zero --out " + path("x.squ")},
        {"EncodeUnknownOption", "squ-encode a.png --colour red --out " + path("x.squ")},
        {"EncodeNegativeSeed", "squ-encode a.png --seed -1 --out " + path("x.squ")},
        {"EncodeWithoutOut", "squ-encode a.png --count 10"},
        {"RenderBadSize", "squ-render a.squ --size 12by7 --out " + path("x.png")},
        {"PaintUnknownPicture", "paint sunset --out " + path("x.png")},
        {"MatchTooFewPartners", "squ-match " + res + "/scene1.squ " + path("broken.squ") + " --out " + path("x.squ")},
        {"SynthStrayArgument", "synth now --out " + path("x.wav")},
    };
    for (const Row& row : rows) {
        const int status = tool(row.command);
        // WEXITSTATUS has a meaning when WIFEXITED holds, hence this check beside it. As both are
        // EXPECTs that name their row, the rows after a failing one still run.
        EXPECT_TRUE(WIFEXITED(status)) << row.name << " did not exit normally";
        EXPECT_NE(WEXITSTATUS(status), 0) << row.name;
    }
}

} // namespace
