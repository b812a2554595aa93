#include "facts/ShowTimes.hpp"
#include "show/Schedule.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>

namespace {

struct ScheduleCase {
    float music;
    ActiveScene expected;
};

float justBefore(float seconds)
{
    return std::nextafter(seconds, 0.f);
}

TEST(ScheduleTest, EachBoundaryBelongsToTheSceneItStarts)
{
    using namespace ShowTimes;
    const ScheduleCase cases[] = {
        {0.f, ActiveScene::Scene0},        {justBefore(scene1), ActiveScene::Scene0},
        {scene1, ActiveScene::Scene1},     {justBefore(scene1_5), ActiveScene::Scene1},
        {scene1_5, ActiveScene::Scene1_5}, {justBefore(scene2), ActiveScene::Scene1_5},
        {scene2, ActiveScene::Scene2},     {justBefore(scene3), ActiveScene::Scene2},
        {scene3, ActiveScene::Scene3},     {justBefore(afterScene3), ActiveScene::Scene3},
        {afterScene3, ActiveScene::None},
    };
    for (const ScheduleCase& c : cases)
        EXPECT_EQ(sceneAt(c.music), c.expected) << "at " << c.music << " s";
}

// The scenes follow one another in order, each on screen for a while.
TEST(ScheduleTest, ScenesComeInOrderEachForAWhile)
{
    using namespace ShowTimes;
    const float bounds[] = {0.f, scene1, scene1_5, scene2, scene3, afterScene3};
    for (std::size_t i = 1; i < std::size(bounds); ++i)
        EXPECT_GT(bounds[i], bounds[i - 1] + 0.5f) << "scene " << i - 1 << " is over almost at once";
    EXPECT_LT(end - leadIn, afterScene3) << "the closing text is on screen when the show ends";
}

TEST(ScheduleTest, ShowPhasesByTheLoopClock)
{
    EXPECT_EQ(phaseAt(0.f), ShowPhase::LeadIn);
    EXPECT_EQ(phaseAt(justBefore(ShowTimes::leadIn)), ShowPhase::LeadIn);
    EXPECT_EQ(phaseAt(ShowTimes::leadIn), ShowPhase::Playing);
    EXPECT_EQ(phaseAt(ShowTimes::end), ShowPhase::Playing);
    EXPECT_EQ(phaseAt(std::nextafter(ShowTimes::end, 2.f * ShowTimes::end)), ShowPhase::Over);
}

// Frame times sit on the exact grid of k / fps, rounded to the microsecond,
// with no error piling up over a minute.
TEST(ScheduleTest, FrameTimesDoNotDrift)
{
    EXPECT_EQ(frameTime(0, 60), sf::Time::Zero);
    EXPECT_EQ(frameTime(1, 60), sf::microseconds(16667));
    EXPECT_EQ(frameTime(2, 60), sf::microseconds(33333));
    EXPECT_EQ(frameTime(3600, 60), sf::seconds(60));
    EXPECT_EQ(frameTime(3599, 60), sf::microseconds(59983333));
    EXPECT_EQ(frameTime(7, 7), sf::seconds(1));
}

// A rendered show has a frame at every k / fps up to and including the end;
// a music time shows the last frame that starts at or before it.
TEST(ScheduleTest, FramesOfARenderedShow)
{
    for (const unsigned fps : {60u, 30u, 7u}) {
        SCOPED_TRACE(fps);
        const long count = frameCount(fps);
        EXPECT_LE(frameTime(count - 1, fps).asSeconds(), ShowTimes::end);
        EXPECT_GT(frameTime(count, fps).asSeconds(), ShowTimes::end);
        for (const long frame : {0L, 1L, 30L, count / 2, count - 1}) {
            const float music = frameTime(frame, fps).asSeconds() - ShowTimes::leadIn;
            const float between = (frameTime(frame, fps) + frameTime(frame + 1, fps)).asSeconds() / 2.f - ShowTimes::leadIn;
            if (music >= 0.f) {
                EXPECT_EQ(frameAt(music, fps), frame) << "at the frame's own start, " << music << " s";
                EXPECT_EQ(frameAt(between, fps), frame) << "between it and the next, " << between << " s";
            }
        }
    }
    EXPECT_EQ(frameCount(60), static_cast<long>(ShowTimes::end) * 60 + 1);
}

} // namespace
