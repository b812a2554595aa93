#include "ddd/Clock.hpp"
#include "ddd/OffscreenTarget3D.hpp"
#include "platform/HeadlessContext.hpp"
#include "scenes/Random.hpp"
#include "facts/ShowTimes.hpp"
#include "show/Show.hpp"
#include "support/ErrCapture.hpp"
#include "support/ResDirectory.hpp"
#include "support/RowName.hpp"
#include "support/SquBytes.hpp"

#include <SFML/Graphics/Image.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <glad/gl.h>

namespace {

// Kept to the end of the process, as every test process keeps its one
// context: ending it would unload Mesa's driver while it still holds memory,
// which a leak checker then takes for leaks.
const HeadlessContext* context()
{
    static const HeadlessContext* const made = HeadlessContext::create().release();
    return made;
}

// The show is built on a fresh context, where no vertex array is bound: its
// vertex array must be bound before the scenes upload their geometry, or
// the cube's index buffer is not recorded in it and the cube is not drawn.
// This process makes its own context instead of using the GL fixture,
// which binds a vertex array of its own before any case runs.
TEST(ShowBuildGLTest, BuiltOnAFreshContextItDrawsTheCubeFromItsIndices)
{
    ASSERT_NE(context(), nullptr);
    GLint bound = -1;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &bound);
    ASSERT_EQ(bound, 0);
    ResDirectory res;
    for (const char* picture : {"scene0.squ", "scene1.squ", "scene2.squ"})
        res.write(picture, squbytes::header(0, 0));
    const sf::Image yellow({4, 4}, sf::Color(255, 255, 0));
    ASSERT_TRUE(yellow.saveToFile("Res/texalt.png"));
    const std::unique_ptr<DDD::OffscreenTarget3D> made = DDD::OffscreenTarget3D::create({160, 90});
    ASSERT_NE(made, nullptr);
    DDD::OffscreenTarget3D& target = *made;

    const std::unique_ptr<Show> show = Show::create(target);
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(show->frame(ShowPhase::Playing, ShowTimes::scene1), ActiveScene::Scene1);
    const sf::Image frame = target.capture();

    // Seen at its scene's first frame the cube floats in the middle of the
    // picture, above the field's horizon.
    const sf::Color cube = frame.getPixel({80, 30});
    EXPECT_GT(cube.r, 20) << "the cube shows its yellow texture";
    EXPECT_EQ(cube.r, cube.g);
    EXPECT_EQ(cube.b, 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

struct MissingPictureRow {
    const char* name;
    // The files of Res/: square pictures without squares, a small texture.
    std::vector<std::string> files;
    // All that sf::err() is told.
    std::string said;
};

void PrintTo(const MissingPictureRow& row, std::ostream* out)
{
    *out << row.name;
}

class ShowMissingPictureGLTest : public ::testing::TestWithParam<MissingPictureRow> {};

// Without a square picture there is no show, and the scenes after the one
// that misses it are not built: one line for the first missing picture (two
// for the morph's pair), none for the files the scenes after it read.
TEST_P(ShowMissingPictureGLTest, LeavesNoShowAndSaysOnlyWhatStoppedIt)
{
    ASSERT_NE(context(), nullptr);
    ResDirectory res;
    for (const std::string& file : GetParam().files) {
        if (file == "texalt.png") {
            const sf::Image texture({4, 4}, sf::Color::White);
            ASSERT_TRUE(texture.saveToFile("Res/" + file));
        } else {
            res.write(file, squbytes::header(0, 0));
        }
    }
    const std::unique_ptr<DDD::OffscreenTarget3D> made = DDD::OffscreenTarget3D::create({160, 90});
    ASSERT_NE(made, nullptr);
    ErrCapture err;
    EXPECT_EQ(Show::create(*made), nullptr);
    EXPECT_EQ(err.text(), GetParam().said);
}

const std::string cannotStart = ": the show cannot start without this square picture.\n";

const MissingPictureRow missingPictureRows[] = {
    {"EmptyRes", {}, "Cannot open Res/scene0.squ" + cannotStart},
    {"MorphPair", {"scene0.squ", "texalt.png"},
     "Cannot open Res/scene1.squ" + cannotStart + "Cannot open Res/scene2.squ" + cannotStart},
    {"MorphTarget", {"scene0.squ", "texalt.png", "scene1.squ"}, "Cannot open Res/scene2.squ" + cannotStart},
};

INSTANTIATE_TEST_SUITE_P(Table, ShowMissingPictureGLTest, ::testing::ValuesIn(missingPictureRows),
                         rowName<MissingPictureRow>);

struct TimelineRow {
    const char* name;
    float music;
};

void PrintTo(const TimelineRow& row, std::ostream* out)
{
    *out << row.name;
}

class ShowTimelineGLTest : public ::testing::TestWithParam<TimelineRow> {};

// A later start runs the frames before it undrawn, then draws: what it draws
// must be what a show drawn frame by frame from the beginning draws at that
// frame, to the bit (both in hand-driven time, so nothing else differs).
TEST_P(ShowTimelineGLTest, AStartLaterDrawsWhatPlayingFromTheBeginningDraws)
{
    // Any rate shows it; a low one keeps the frame-by-frame side short.
    constexpr unsigned fps = 15;
    ASSERT_NE(context(), nullptr);
    ResDirectory res;
    res.copyFrom(ZOLKE_RES);
    const std::unique_ptr<DDD::OffscreenTarget3D> made = DDD::OffscreenTarget3D::create({192, 108});
    ASSERT_NE(made, nullptr);
    DDD::OffscreenTarget3D& target = *made;
    const long last = frameAt(GetParam().music, fps);
    const sf::Time loopTime = frameTime(last, fps);

    DDD::TimeSource::useManual();
    sf::Image started;
    sf::Image played;
    // The tile field draws its rates from the process's one generator: each
    // show starts it afresh, as the program's only show does.
    resetRandom();
    {
        const std::unique_ptr<Show> show = Show::create(target);
        ASSERT_NE(show, nullptr);
        show->runUndrawn(sf::Time::Zero, loopTime, fps);
        EXPECT_EQ(show->frameInVirtualTime(sf::Time::Zero, loopTime, FrameDrawing::Drawn), sceneAt(GetParam().music));
        started = target.capture();
    }
    resetRandom();
    {
        const std::unique_ptr<Show> show = Show::create(target);
        ASSERT_NE(show, nullptr);
        for (long frame = 0; frame <= last; ++frame)
            show->frameInVirtualTime(sf::Time::Zero, frameTime(frame, fps), FrameDrawing::Drawn);
        played = target.capture();
    }
    DDD::TimeSource::useSteady();

    const std::size_t bytes = std::size_t{192} * 108 * 4;
    const bool same = std::equal(started.getPixelsPtr(), started.getPixelsPtr() + bytes, played.getPixelsPtr());
    EXPECT_TRUE(same) << "the frames are left as started.png and played.png in " << std::filesystem::current_path();
    if (!same) {
        EXPECT_TRUE(started.saveToFile("started.png"));
        EXPECT_TRUE(played.saveToFile("played.png"));
    }
    EXPECT_GT(std::count_if(played.getPixelsPtr(), played.getPixelsPtr() + bytes, [](std::uint8_t value) {
                  return value > 40;
              }),
              static_cast<long>(bytes / 100))
        << "the frame shows the scene, not black";
}

// One moment of each scene, where its own clock or the music's time moves
// it: the opening's beats, the rippling field, the morph, the logo's
// circling camera, the text's waves.
INSTANTIATE_TEST_SUITE_P(Scenes, ShowTimelineGLTest,
                         ::testing::Values(TimelineRow{"Opening", 3.f}, TimelineRow{"TileField", 17.f},
                                           TimelineRow{"Morph", 30.5f}, TimelineRow{"Logo", 40.f},
                                           TimelineRow{"Text", 57.f}),
                         rowName<TimelineRow>);

} // namespace
