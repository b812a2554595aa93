#include "app/MusicClock.hpp"
#include "support/ErrCapture.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Feeds one read per 1/60 s of loop time; `report` gives what the music
// says at that loop time.
template <typename Report>
std::vector<float> play(MusicClock& clock, float fromLoop, float toLoop, Report report)
{
    std::vector<float> readings;
    for (float loop = fromLoop; loop < toLoop; loop += 1.f / 60.f)
        readings.push_back(clock.read(sf::seconds(report(loop)), sf::seconds(loop)));
    return readings;
}

// What SFML reports when it plays a music started at loop time `start`:
// the true position in steps of ~46 ms.
float coarseFrom(float start, float loop)
{
    const float music = std::max(loop - start, 0.f);
    return static_cast<float>(static_cast<int>(music / 0.0464f)) * 0.0464f;
}

float coarse(float loop)
{
    return coarseFrom(ShowTimes::leadIn, loop);
}

TEST(MusicClockTest, SmoothsCoarseStepsAndNeverGoesBack)
{
    ErrCapture err;
    MusicClock clock(MusicClock::Music::Opened);
    const std::vector<float> readings = play(clock, 0.5f, 10.5f, coarse);
    for (std::size_t i = 1; i < readings.size(); ++i)
        ASSERT_GE(readings[i], readings[i - 1]) << "went back at read " << i;
    int standingStill = 0;
    for (std::size_t i = 1; i < readings.size(); ++i)
        standingStill += readings[i] == readings[i - 1];
    EXPECT_LT(standingStill, 5) << "the picture would stutter on the music's steps";
    EXPECT_NEAR(readings.back(), 10.f, 0.06f);
    EXPECT_FALSE(clock.isFallingBack());
    EXPECT_EQ(err.text(), "");
}

TEST(MusicClockTest, IgnoresASingleReadThatJumpsBackASecond)
{
    MusicClock clock(MusicClock::Music::Opened);
    play(clock, 0.5f, 5.5f, coarse);
    const float before = clock.read(sf::seconds(coarse(5.5f)), sf::seconds(5.5f));
    const float glitch = clock.read(sf::seconds(coarse(5.52f) - 1.f), sf::seconds(5.52f));
    const float after = clock.read(sf::seconds(coarse(5.54f)), sf::seconds(5.54f));
    EXPECT_GE(glitch, before);
    EXPECT_NEAR(after, 5.04f, 0.06f);
}

TEST(MusicClockTest, FollowsAMusicThatReallyIsBehind)
{
    MusicClock clock(MusicClock::Music::Opened);
    play(clock, 0.5f, 3.5f, coarse);
    // The music fell two seconds behind for good (a stall in its stream):
    // the clock waits for it rather than running ahead or jumping back.
    const std::vector<float> readings = play(clock, 3.5f, 8.f, [](float loop) { return coarse(loop) - 2.f; });
    EXPECT_NEAR(readings.back(), 5.5f, 0.1f);
}

TEST(MusicClockTest, FallsBackToTheLoopClockWhenTheOffsetIsStuck)
{
    ErrCapture err;
    MusicClock clock(MusicClock::Music::Opened);
    const std::vector<float> readings = play(clock, 0.5f, 6.f, [](float) { return 0.f; });
    EXPECT_TRUE(clock.isFallingBack());
    EXPECT_NEAR(readings.back(), 5.5f, 0.02f);
    for (std::size_t i = 1; i < readings.size(); ++i)
        ASSERT_GE(readings[i], readings[i - 1]);
    EXPECT_EQ(err.count("\n"), 1) << err.text();
    EXPECT_NE(err.text().find("not advancing"), std::string::npos);
}

TEST(MusicClockTest, FollowsTheLoopClockWhenTheMusicCannotOpen)
{
    ErrCapture err;
    MusicClock clock(MusicClock::Music::Unopened);
    EXPECT_TRUE(clock.isFallingBack());
    EXPECT_FLOAT_EQ(clock.read(sf::Time::Zero, sf::seconds(30.5f)), 30.f);
    EXPECT_EQ(err.count("\n"), 1);
}

// A music of 7 s, shorter than the show: it ends at loop time 7.5 and
// reports its full length until the timeline, finding it stopped, plays it
// again. Its stream then takes a moment before the position moves.
TEST(MusicClockTest, StartsOverWithAMusicPlayedAgain)
{
    ErrCapture err;
    MusicClock clock(MusicClock::Music::Opened);
    play(clock, 0.5f, 7.5f, coarse);
    const std::vector<float> ended = play(clock, 7.5f, 7.55f, [](float) { return 7.f; });
    EXPECT_NEAR(ended.back(), 7.f, 0.1f);

    const float replay = 7.56f;
    clock.restart(sf::seconds(replay));
    const float streamDelay = 0.3f;
    const std::vector<float> again =
        play(clock, replay, 13.f, [&](float loop) { return coarseFrom(replay + streamDelay, loop); });
    EXPECT_LT(again.front(), 0.05f) << "the schedule goes back to its start with the music";
    for (std::size_t i = 1; i < again.size(); ++i)
        ASSERT_GE(again[i], again[i - 1]) << "went back at read " << i << " after the restart";
    EXPECT_NEAR(again.back(), 13.f - replay - streamDelay, 0.06f);
    EXPECT_FALSE(clock.isFallingBack()) << "a music starting over is no stall";
    EXPECT_EQ(err.text(), "");
}

// A clock that gave up on a silent music and follows the loop clock still
// starts over when the music is played again.
TEST(MusicClockTest, FollowingTheLoopClockStartsOverFromARestart)
{
    ErrCapture err;
    MusicClock clock(MusicClock::Music::Opened);
    play(clock, 0.5f, 3.f, [](float) { return 0.f; });
    ASSERT_TRUE(clock.isFallingBack());
    clock.restart(sf::seconds(20.f));
    EXPECT_FLOAT_EQ(clock.read(sf::Time::Zero, sf::seconds(20.f)), 0.f);
    EXPECT_FLOAT_EQ(clock.read(sf::Time::Zero, sf::seconds(22.5f)), 2.5f);
}

} // namespace
