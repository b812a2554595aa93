#include "scenes/ShowTimes.hpp"
#include "show/Schedule.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct ScheduleCase {
    float music;
    ActiveScene expected;
};

TEST(ScheduleTest, EachBoundaryBelongsToTheSceneItStarts)
{
    const ScheduleCase cases[] = {
        {0.f, ActiveScene::Scene0},     {std::nextafter(5.581f, 0.f), ActiveScene::Scene0},
        {5.581f, ActiveScene::Scene1},  {std::nextafter(30.f, 0.f), ActiveScene::Scene1},
        {30.f, ActiveScene::Scene1_5},  {31.f, ActiveScene::Scene2},
        {50.999f, ActiveScene::Scene2}, {51.f, ActiveScene::Scene3},
        {64.99f, ActiveScene::Scene3},  {65.f, ActiveScene::None},
    };
    for (const ScheduleCase& c : cases)
        EXPECT_EQ(sceneAt(c.music), c.expected) << "at " << c.music << " s";
}

TEST(ScheduleTest, ShowPhasesByTheLoopClock)
{
    EXPECT_EQ(phaseAt(0.f), ShowPhase::LeadIn);
    EXPECT_EQ(phaseAt(std::nextafter(0.5f, 0.f)), ShowPhase::LeadIn);
    EXPECT_EQ(phaseAt(0.5f), ShowPhase::Playing);
    EXPECT_EQ(phaseAt(60.f), ShowPhase::Playing);
    EXPECT_EQ(phaseAt(std::nextafter(60.f, 61.f)), ShowPhase::Over);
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
