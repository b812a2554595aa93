/*
 * Renders the opening scene into offscreen targets and reads pixels back to check what a given
 * music time puts on the canvas. Apart from the missing-file case, a picture must be at
 * Res/scene0.squ before Scene0::create, which loads it; then reveal takes a time and a draw
 * follows. The scene carries state between calls: its revealed count does not shrink, and a drawn
 * picture is kept until something makes it stale. So tests that need a first frame make a new
 * scene per row, while those about accumulating or keeping run one scene through their rows in
 * order.
 */
#include "scenes/Scene0.hpp"
#include "facts/ShowTimes.hpp"
#include "support/DrawFrame.hpp"
#include "support/ErrCapture.hpp"
#include "support/GlTest.hpp"
#include "support/ResDirectory.hpp"
#include "support/SquGrid.hpp"

#include <glad/gl.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using namespace squbytes;
using namespace squgrid;

using Scene0GLTest = GlTest;

// A beat counts only once the music is strictly past it: at exactly beats[1] just the first beat's
// squares are out. With a new scene per row, the squares due must follow from the time alone, not
// from earlier calls.
TEST_F(Scene0GLTest, ShowsTheSquaresOfEveryPassedBeat)
{
    struct Row {
        const char* name;
        float musicSeconds;
        int revealed;
        int shown;
    };
    using ShowTimes::beats;
    constexpr int perBeat = ShowTimes::squaresPerBeat;
    const int beforeLast = perBeat * static_cast<int>(beats.size() - 1);
    const Row rows[] = {
        {"BeforeFirstBeat", beats.front() - 0.05f, 0, 0},
        {"OnFirstBeatExactly", beats.front(), 0, 0},
        {"OnSecondBeatExactly", beats[1], perBeat, perBeat},
        {"LateFirstFrameCatchesUp", (beats[1] + beats[2]) / 2.f, 2 * perBeat, 2 * perBeat},
        {"OnLastBeatExactly", beats.back(), beforeLast, std::min(beforeLast, gridSquares)},
        // The beats reveal more than the picture holds: all of it, nothing beyond.
        {"AfterLastBeat", beats.back() + 0.25f, ShowTimes::openingSquares,
         std::min(ShowTimes::openingSquares, gridSquares)},
    };
    ResDirectory res;
    res.write("scene0.squ", gridPicture());
    ASSERT_TRUE(makeTarget(fifthOfCanvas));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::unique_ptr<Scene0> scene = Scene0::create(*target);
        ASSERT_NE(scene, nullptr);
        scene->reveal(row.musicSeconds);
        // The count follows the beats and may exceed what the picture holds, while the pixels show
        // at most gridSquares; hence two numbers per row.
        EXPECT_EQ(scene->getRevealedSquares(), row.revealed);
        EXPECT_EQ(shownSquares(drawFrame(*target, *scene)), firstSquares(row.shown));
    }
}

TEST_F(Scene0GLTest, LaterSquaresCoverEarlierOnes)
{
    struct Row {
        const char* name;
        float musicSeconds;
        sf::Color centre;
        sf::Color ring;    // 200 canvas units right of the centre
        sf::Color outside; // 400 units right
    };
    // The first beat's squares: the same large red one again and again,
    // then a smaller green one on them; the second beat's first square is
    // a larger blue one over them all.
    const Row rows[] = {
        {"FirstBeat", ShowTimes::beats[0] + 0.01f, sf::Color::Green, sf::Color::Red, sf::Color::Black},
        {"SecondBeat", ShowTimes::beats[1] + 0.01f, sf::Color::Blue, sf::Color::Blue, sf::Color::Blue},
    };
    constexpr int perBeat = ShowTimes::squaresPerBeat;
    // The perBeat - 1 red squares and the green one use up the first beat, which leaves the blue
    // one for the second. Changing the loop's bound would move a colour to another beat.
    std::string picture = header(perBeat + 1, 0);
    for (int k = 0; k < perBeat - 1; ++k)
        picture += fullRecord(600, 0, 960, 540, rgb(255, 0, 0));
    picture += fullRecord(300, 0, 960, 540, rgb(0, 255, 0)) + fullRecord(900, 0, 960, 540, rgb(0, 0, 255));
    ResDirectory res;
    res.write("scene0.squ", picture);
    ASSERT_TRUE(makeTarget(fifthOfCanvas));
    const std::unique_ptr<Scene0> scene = Scene0::create(*target);
    ASSERT_NE(scene, nullptr);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        scene->reveal(row.musicSeconds);
        const sf::Image image = drawFrame(*target, *scene);
        // At a fifth of the canvas, x 960, 1160 and 1360 land on pixels 192, 232 and 272. Half the
        // sizes is 150 for green, 300 for red and 450 for blue, so 200 units out is past green but
        // on red, and 400 is past red but on blue.
        EXPECT_EQ(image.getPixel({192, 108}), row.centre);
        EXPECT_EQ(image.getPixel({232, 108}), row.ring);
        EXPECT_EQ(image.getPixel({272, 108}), row.outside);
    }
}

TEST_F(Scene0GLTest, RevealNeverGoesBack)
{
    ResDirectory res;
    // An empty picture will do, because the revealed count depends on the time and not on the
    // squares loaded.
    res.write("scene0.squ", header(0, 0));
    const std::unique_ptr<Scene0> scene = Scene0::create(*target);
    ASSERT_NE(scene, nullptr);
    scene->reveal(100.f);
    scene->reveal(1.f);
    scene->reveal(0.f);
    EXPECT_EQ(scene->getRevealedSquares(), ShowTimes::openingSquares);
}

TEST_F(Scene0GLTest, CanvasKeepsItsShapeInAnyWindow)
{
    struct Row {
        const char* name;
        sf::Vector2u window;
        sf::IntRect canvas; // where the 1920 x 1080 canvas lands, in pixels
    };
    // At 2560 x 1080 the height limits the canvas: 1080 * 16 / 9 = 1920 leaves 640 columns, 320 on
    // each side. At 1920 x 1200 the width does: 1920 * 9 / 16 = 1080 leaves 120 rows, 60 above and
    // below.
    const Row rows[] = {
        {"Pillarbox2560x1080", {2560, 1080}, {{320, 0}, {1920, 1080}}},
        {"Letterbox1920x1200", {1920, 1200}, {{0, 60}, {1920, 1080}}},
    };
    ResDirectory res;
    // One white square covering the whole canvas.
    res.write("scene0.squ", header(1, 0) + fullRecord(2047, 0, 960, 540, rgb(255, 255, 255)));
    // The square spans x from -63.5 to 1983.5 and y from -483.5 to 1563.5, past the canvas on
    // every side. Pixels just inside the bars would therefore be white if the scene did not cut
    // its drawing off at the canvas edge.
    const std::unique_ptr<Scene0> scene = Scene0::create(*target);
    ASSERT_NE(scene, nullptr);
    scene->reveal(1.f);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(makeTarget(row.window));
        // The scene was created for the fixture's earlier target, so it has to be told the new
        // size before it draws.
        scene->setWindowSize(row.window);
        const sf::Image image = drawFrame(*target, *scene);
        const sf::Rect<unsigned> c(row.canvas);
        const unsigned midX = c.position.x + c.size.x / 2;
        const unsigned midY = c.position.y + c.size.y / 2;
        // Bars end within a pixel of the exact 16:9 split.
        const unsigned left = c.position.x;
        const unsigned right = c.position.x + c.size.x;
        const unsigned top = c.position.y;
        const unsigned bottom = c.position.y + c.size.y;
        EXPECT_EQ(image.getPixel({left + 1, midY}), sf::Color::White);
        EXPECT_EQ(image.getPixel({right - 2, midY}), sf::Color::White);
        EXPECT_EQ(image.getPixel({midX, top + 1}), sf::Color::White);
        EXPECT_EQ(image.getPixel({midX, bottom - 2}), sf::Color::White);
        // Besides skipping bars that don't exist, the guard keeps the unsigned left - 2 from
        // wrapping round when left is 0.
        if (left > 0) {
            EXPECT_EQ(image.getPixel({left - 2, midY}), sf::Color::Black);
            EXPECT_EQ(image.getPixel({right + 1, midY}), sf::Color::Black);
            EXPECT_EQ(image.getPixel({0, midY}), sf::Color::Black);
            EXPECT_EQ(image.getPixel({row.window.x - 1, midY}), sf::Color::Black);
        }
        if (top > 0) {
            EXPECT_EQ(image.getPixel({midX, top - 2}), sf::Color::Black);
            EXPECT_EQ(image.getPixel({midX, bottom + 1}), sf::Color::Black);
            EXPECT_EQ(image.getPixel({midX, 0}), sf::Color::Black);
            EXPECT_EQ(image.getPixel({midX, row.window.y - 1}), sf::Color::Black);
        }
    }
}

// The show's frames of the opening one after another, into targets as a
// window gives them: between two beats a frame only shows the kept picture;
// a beat, a new size, another multisampling, or the picture let go draws.
// Each frame has, to the bit, what a fresh scene draws on a cleared frame,
// whatever the target held before it (here red, at the nearest depth).
TEST_F(Scene0GLTest, EachFrameShowsWhatAFreshDrawShowsAndDrawsOnlyWhenItMust)
{
    struct Frame {
        const char* name;
        float musicSeconds;
        sf::Vector2u size;
        int samples;
        SceneDraw drawn;
        bool forgotten = false;
    };
    using ShowTimes::beats;
    const sf::Vector2u small{333, 187};
    const sf::Vector2u square{200, 200};
    // The order matters, since one scene runs through the rows and each expected draw depends on
    // the frame before. LetGo repeats the time, size and samples of its predecessor, so only
    // forgetPicture can cause its new draw.
    const Frame frames[] = {
        {"BeforeTheFirstBeat", 0.1f, small, 4, SceneDraw::Anew},
        {"FirstBeat", beats[0] + 0.01f, small, 4, SceneDraw::Anew},
        {"BetweenBeats", beats[0] + 0.2f, small, 4, SceneDraw::KeptShown},
        {"TwoBeatsInOneFrame", beats[2] + 0.01f, small, 4, SceneDraw::Anew},
        {"ResizedBetweenBeats", beats[2] + 0.1f, square, 4, SceneDraw::Anew},
        {"ThenKept", beats[2] + 0.2f, square, 4, SceneDraw::KeptShown},
        {"BackToTheFirstSize", beats[2] + 0.25f, small, 4, SceneDraw::Anew},
        {"NotMultisampled", beats[2] + 0.3f, small, 0, SceneDraw::Anew},
        {"NotMultisampledKept", beats[3] - 0.01f, small, 0, SceneDraw::KeptShown},
        {"LetGo", beats[3] - 0.01f, small, 0, SceneDraw::Anew, true},
        {"LastBeat", beats.back() + 0.01f, small, 0, SceneDraw::Anew},
        {"AllRevealed", 5.5f, small, 0, SceneDraw::KeptShown},
    };
    ResDirectory res;
    std::filesystem::copy_file(std::filesystem::path(ZOLKE_RES) / "scene0.squ", "Res/scene0.squ");
    const std::unique_ptr<Scene0> scene = Scene0::create(*target);
    ASSERT_NE(scene, nullptr);
    for (const Frame& frame : frames) {
        SCOPED_TRACE(frame.name);
        if (target->getSize() != frame.size || target->getSamples() != frame.samples) {
            target = DDD::OffscreenTarget3D::create(frame.size, frame.samples);
            ASSERT_NE(target, nullptr);
            ASSERT_EQ(target->getSamples(), frame.samples);
            scene->setWindowSize(frame.size);
        }
        if (frame.forgotten)
            scene->forgetPicture();
        scene->reveal(frame.musicSeconds);
        // The raw glClearDepth calls act on the current context, so the target is made active
        // first. The clear value persists in that context: 0 fills the depth buffer with the
        // nearest depth, and 1, the GL default, is put back for later clears.
        target->setActive(true);
        target->clear(DDD::Color3D(1.f, 0.f, 0.f, 1.f));
        glClearDepth(0.0);
        target->clearDepth();
        glClearDepth(1.0);
        target->draw(*scene, DDD::RenderStates3D::Default);
        EXPECT_EQ(scene->getLastDraw(), frame.drawn);
        const sf::Image shown = target->capture();

        // The comparison scene draws into the same target, so this must come after the capture
        // above.
        const std::unique_ptr<Scene0> fresh = Scene0::create(*target);
        ASSERT_NE(fresh, nullptr);
        fresh->reveal(frame.musicSeconds);
        const sf::Image expected = drawFrame(*target, *fresh);
        const std::size_t bytes = std::size_t{frame.size.x} * frame.size.y * 4;
        EXPECT_TRUE(std::equal(shown.getPixelsPtr(), shown.getPixelsPtr() + bytes, expected.getPixelsPtr()));
        // Two equally black images would also match, so this counts pixels with some colour. Of
        // the 333 x 187 = 62271 pixels, more than 6227 must be lit once squares are revealed, and
        // no more than that before; red left over from the clear would fail the first frame.
        std::size_t lit = 0;
        for (std::size_t at = 0; at < bytes; at += 4)
            lit += shown.getPixelsPtr()[at] + shown.getPixelsPtr()[at + 1] + shown.getPixelsPtr()[at + 2] > 0 ? 1 : 0;
        EXPECT_EQ(lit > bytes / 4 / 10, scene->getRevealedSquares() > 0) << lit << " pixels lit";
    }
}

TEST_F(Scene0GLTest, BadPictureFilesAreReportedAndNeverOverdrawn)
{
    struct Row {
        const char* name;
        bool present;
        std::string bytes;
        bool made;
        std::string message;
        int shown;
    };
    // Only a file that can't be opened yields no scene; a damaged one yields a scene with the
    // whole records before the damage. A record here takes 9 bytes, so the two stray bytes add no
    // square, and the last row's count would stand for over 38 GB of records.
    const Row rows[] = {
        {"Missing", false, "", false, "Cannot open Res/scene0.squ", 0},
        {"WrongMagic", true, "SQU003" + header(3, 0).substr(6) + gridRecords(3), true,
         "Res/scene0.squ is not an SQU002 square picture", 0},
        {"EndsInsideRecords", true, header(1500, 0) + gridRecords(2) + "\x01\x02", true,
         "Res/scene0.squ ends after 2 of its 1500 squares", 2},
        {"CountFarBeyondData", true, header(0xFFFFFFF0u, 0) + gridRecords(3), true,
         "Res/scene0.squ ends after 3 of its 4294967280 squares", 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ResDirectory res;
        if (row.present)
            res.write("scene0.squ", row.bytes);
        ASSERT_TRUE(makeTarget(fifthOfCanvas));
        std::unique_ptr<Scene0> scene;
        {
            // Loading must print exactly one line, and the capture's scope covers just that step.
            // The scene is declared outside the block because it is drawn afterwards.
            ErrCapture err;
            scene = Scene0::create(*target);
            EXPECT_EQ(err.count("\n"), 1) << err.text();
            EXPECT_EQ(err.count(row.message), 1) << err.text();
        }
        ASSERT_EQ(scene != nullptr, row.made);
        if (scene == nullptr)
            continue;
        // By this time the beats have revealed more squares than these files hold, so the draw
        // must stop at those actually read.
        scene->reveal(5.f);
        EXPECT_EQ(shownSquares(drawFrame(*target, *scene)), firstSquares(row.shown));
    }
}

} // namespace
