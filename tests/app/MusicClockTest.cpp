#include "app/MusicClock.hpp"
#include "facts/ShowTimes.hpp"
#include "support/ErrCapture.hpp"
#include "support/RowName.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr float frame = 1.f / 60.f;
// SFML reports a playing music's position in steps of up to about this much
// (miniaudio's periods, through a sound server).
constexpr float reportStep = 0.02f;
// How far the show's time may lie from where it should.
constexpr float stepSlack = 0.05f;

// Feeds one read per 1/60 s of loop time; `report` gives what the music
// says at that loop time. The music is not sought.
template <typename Report>
std::vector<float> play(MusicClock& clock, float fromLoop, float toLoop, Report report)
{
    std::vector<float> readings;
    for (float loop = fromLoop; loop < toLoop; loop += frame)
        readings.push_back(clock.read(sf::seconds(report(loop)), sf::seconds(loop)).seconds);
    return readings;
}

// What SFML reports when it plays a music started after the lead-in: the
// true position in steps of ~46 ms.
float coarse(float loop)
{
    const float music = std::max(loop - ShowTimes::leadIn, 0.f);
    return std::floor(music / reportStep) * reportStep;
}

// A music as the show hears it, played from the end of the lead-in: silent
// until its sound device opens at loop time `heardFrom`, standing still
// over `stallFor` seconds from loop time `stallAt`, and thrown back by
// `jumpBy` seconds at loop times `jumpAt` and `againAt` (each from where it
// stood). It
// reports its position in steps counted from where it was last sought, as
// SFML does, and goes wherever it is sought, where it then stands for
// `seekLag` seconds (a sound output that lags what it is given, its position
// counted as heard).
struct MusicPlayed {
    float heardFrom = ShowTimes::leadIn;
    float stallAt = 0.f;
    float stallFor = 0.f;
    float jumpAt = 0.f;
    float jumpBy = 0.f;
    float seekLag = 0.f;
    float againAt = 0.f;

    float position = 0.f;
    float soughtTo = 0.f;
    float lastLoop = ShowTimes::leadIn;

    // Plays on to loop time `loop`; what it reports there.
    float reportAt(float loop)
    {
        const float from = std::max(lastLoop, heardFrom);
        float played = std::max(loop - from, 0.f);
        const float stallEnd = stallAt + stallFor;
        played -= std::max(std::min(loop, stallEnd) - std::max(from, stallAt), 0.f);
        position += std::max(played, 0.f);
        for (const float at : {jumpAt, againAt}) {
            if (jumpBy > 0.f && at > 0.f && lastLoop < at && loop >= at) {
                position -= jumpBy;
                soughtTo = position;
            }
        }
        lastLoop = loop;
        return soughtTo + std::floor((position - soughtTo) / reportStep) * reportStep;
    }

    void seek(float to)
    {
        position = to;
        soughtTo = to;
        if (seekLag > 0.f) {
            stallAt = lastLoop;
            stallFor = seekLag;
        }
    }
};

struct Trace {
    std::vector<float> loops;
    std::vector<float> readings;
    // Where the music truly stands after each read (and its seek).
    std::vector<float> heard;
    std::vector<float> seekTimes;
};

// Reads the clock once per `interval` of loop time (1/60 s unless said)
// against `music`, seeking it as the clock asks.
Trace playAgainst(MusicClock& clock, MusicPlayed& music, float fromLoop, float toLoop, float interval = frame)
{
    Trace trace;
    for (float loop = fromLoop; loop < toLoop; loop += interval) {
        const MusicClock::Reading reading = clock.read(sf::seconds(music.reportAt(loop)), sf::seconds(loop));
        if (reading.seekTo) {
            music.seek(*reading.seekTo);
            trace.seekTimes.push_back(*reading.seekTo);
        }
        trace.loops.push_back(loop);
        trace.readings.push_back(reading.seconds);
        trace.heard.push_back(music.position);
    }
    return trace;
}

constexpr float never = std::numeric_limits<float>::infinity();

struct ShowRow {
    const char* name;
    MusicClock::Music opened;
    MusicPlayed music;
    // The loop times over which picture and sound may disagree: from when
    // the music goes wrong until half a second after it plays again (longer
    // where its output lags a seek).
    float apartFrom;
    float apartUntil;
    int seeks;
    // The one line on sf::err(), or nothing.
    const char* line;
    // How far the show's time may stray from the loop clock, once it has
    // waited `waitsFor` seconds for the music to start.
    float offBeatBy = stepSlack;
    float waitsFor = 0.f;
    // What the clock does at the end of the show.
    MusicClock::Phase endsIn = MusicClock::Phase::Following;
    // A second stretch over which they may disagree.
    float apartAgainFrom = never;
    float apartAgainUntil = never;
};

void PrintTo(const ShowRow& row, std::ostream* out)
{
    *out << row.name;
}

const char* const notAdvancing = "The music position is not advancing (no sound device?); following the show clock\n";

// The frame rates a show is read at: a desktop's, a busy machine's, software
// rendering's, an old phone's, and a frame a second.
constexpr int frameRates[] = {60, 30, 10, 5, 2, 1};

class MusicClockShowTest : public ::testing::TestWithParam<std::tuple<ShowRow, int>> {};

std::string showTestName(const ::testing::TestParamInfo<std::tuple<ShowRow, int>>& info)
{
    return std::string(std::get<0>(info.param).name) + "At" + std::to_string(std::get<1>(info.param)) + "fps";
}

// A whole show, read at each frame rate. Whatever the music does, the show's
// time follows the loop clock (so every scene starts on its beat, where it
// would in an undisturbed show; only a music that starts late, which the
// show waits for up to a second, and an output that lags a seek shift it, by
// that much) and never goes back; picture and sound are together at every
// frame but while the row lets them be apart (until half a second after the
// music plays again, at any frame rate); the music is sought once for each
// time it went wrong; the clock ends in the row's phase. Reads too far
// apart for a second move to confirm the first (MusicClock::confirmGap)
// cannot tell a music that set off late or stopped between two reads from
// one that plays slow: there the music may be sought once more, and be
// apart one frame longer.
TEST_P(MusicClockShowTest, RejoinsTheMusicAndKeepsEveryBeat)
{
    const ShowRow& row = std::get<0>(GetParam());
    const float interval = 1.f / static_cast<float>(std::get<1>(GetParam()));
    const bool farApart = interval > MusicClock::confirmGap;
    const float oneFrameMore = farApart ? interval : 0.f;
    ErrCapture err;
    MusicClock clock(row.opened);
    MusicPlayed music = row.music;
    const Trace trace = playAgainst(clock, music, ShowTimes::leadIn, ShowTimes::end, interval);

    for (std::size_t i = 0; i < trace.loops.size(); ++i) {
        const float loop = trace.loops[i];
        const float onTheBeat = std::max(loop - ShowTimes::leadIn - row.waitsFor, 0.f);
        ASSERT_NEAR(trace.readings[i], onTheBeat, row.offBeatBy) << "off the beat at loop time " << loop;
        if (i > 0) {
            ASSERT_GE(trace.readings[i], trace.readings[i - 1]) << "went back at loop time " << loop;
        }
        const bool mayBeApart = (loop >= row.apartFrom && loop < row.apartUntil + oneFrameMore) ||
                                (loop >= row.apartAgainFrom && loop < row.apartAgainUntil + oneFrameMore);
        if (row.opened == MusicClock::Music::Opened && !mayBeApart) {
            ASSERT_NEAR(trace.readings[i], trace.heard[i], stepSlack) << "picture and sound apart at loop time " << loop;
        }
    }
    EXPECT_GE(trace.seekTimes.size(), static_cast<std::size_t>(row.seeks));
    EXPECT_LE(trace.seekTimes.size(), static_cast<std::size_t>(row.seeks + (farApart ? 1 : 0)));
    EXPECT_EQ(clock.phase(), row.endsIn);
    EXPECT_EQ(err.text(), row.line);
}

INSTANTIATE_TEST_SUITE_P(
    Shows, MusicClockShowTest,
    ::testing::Combine(::testing::Values(
        ShowRow{"OnTime", MusicClock::Music::Opened, {}, never, never, 0, ""},
        // The show waits a second for the music, then plays on without it,
        // and the music is sought to it once it moves.
        ShowRow{"DeviceOneAndAHalfSecondsLate", MusicClock::Music::Opened, {2.f}, 1.5f, 2.5f, 1, notAdvancing, stepSlack,
                MusicClock::stallLimit},
        ShowRow{"DeviceThreeSecondsLate", MusicClock::Music::Opened, {3.5f}, 1.5f, 4.f, 1, notAdvancing, stepSlack,
                MusicClock::stallLimit},
        ShowRow{"DeviceFourSecondsLate", MusicClock::Music::Opened, {4.5f}, 1.5f, 5.f, 1, notAdvancing, stepSlack,
                MusicClock::stallLimit},
        // Waited for: picture and sound start together.
        ShowRow{"DeviceHalfASecondLate", MusicClock::Music::Opened, {1.f}, never, never, 0, "", stepSlack, 0.5f},
        ShowRow{
            "StallOfTwoSecondsInMidShow", MusicClock::Music::Opened, {0.5f, 30.f, 2.f}, 30.f, 32.5f, 1, notAdvancing},
        ShowRow{"StallOfHalfASecond", MusicClock::Music::Opened, {0.5f, 20.f, 0.5f}, 20.f, 21.f, 1, ""},
        // The music fell two seconds behind and plays on from there.
        ShowRow{"ThrownBackTwoSeconds", MusicClock::Music::Opened, {0.5f, 0.f, 0.f, 3.5f, 2.f}, 3.5f, 4.f, 1, ""},
        // Thrown back, sought, and standing still from there for three
        // seconds: once it moves again it is sought again.
        ShowRow{"ThrownBackThenStalledWhereSought",
                MusicClock::Music::Opened,
                {0.5f, 3.75f, 3.f, 3.5f, 2.f},
                3.5f,
                7.25f,
                2,
                notAdvancing},
        // Sought once, the music is still heard behind: the show waits for
        // it rather than seek it again, and is off the beat by that much.
        // They are together a second after the music started: its first
        // move, the seek, the lag, two moves that agree and the wait.
        ShowRow{"HeardAThirdOfASecondAfterASeek",
                MusicClock::Music::Opened,
                {2.f, 0.f, 0.f, 0.f, 0.f, 0.3f},
                1.5f,
                3.f,
                1,
                notAdvancing,
                0.35f,
                MusicClock::stallLimit},
        // Thrown back twice: once the first seek is heard in step, the second
        // throw back is sought as well, not waited for as a lag of the first.
        ShowRow{"ThrownBackTwice",
                MusicClock::Music::Opened,
                {0.5f, 0.f, 0.f, 3.5f, 2.f, 0.f, 20.f},
                3.5f,
                4.f,
                2,
                "",
                stepSlack,
                0.f,
                MusicClock::Phase::Following,
                20.f,
                20.5f},
        ShowRow{"NoSoundAtAll", MusicClock::Music::Unopened, {never}, 0.f, never, 0, "", stepSlack, 0.f,
                MusicClock::Phase::Silent}),
                       ::testing::ValuesIn(frameRates)),
    showTestName);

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
    EXPECT_EQ(clock.phase(), MusicClock::Phase::Following);
    EXPECT_EQ(err.text(), "");
}

TEST(MusicClockTest, IgnoresASingleReadThatJumpsBackASecond)
{
    MusicClock clock(MusicClock::Music::Opened);
    play(clock, 0.5f, 5.5f, coarse);
    const MusicClock::Reading before = clock.read(sf::seconds(coarse(5.5f)), sf::seconds(5.5f));
    const MusicClock::Reading glitch = clock.read(sf::seconds(coarse(5.52f) - 1.f), sf::seconds(5.52f));
    const MusicClock::Reading after = clock.read(sf::seconds(coarse(5.54f)), sf::seconds(5.54f));
    EXPECT_GE(glitch.seconds, before.seconds);
    EXPECT_FALSE(glitch.seekTo) << "one odd read is no reason to seek";
    EXPECT_NEAR(after.seconds, 5.04f, 0.06f);
    EXPECT_FALSE(after.seekTo);
}

TEST(MusicClockTest, FallsBackToTheLoopClockWhenTheOffsetIsStuck)
{
    ErrCapture err;
    MusicClock clock(MusicClock::Music::Opened);
    const std::vector<float> readings = play(clock, 0.5f, 6.f, [](float) { return 0.f; });
    EXPECT_EQ(clock.phase(), MusicClock::Phase::Stalled);
    // Having waited for the music a second, the show plays on without it.
    EXPECT_NEAR(readings.back(), 5.5f - MusicClock::stallLimit, 0.02f);
    for (std::size_t i = 1; i < readings.size(); ++i)
        ASSERT_GE(readings[i], readings[i - 1]);
    EXPECT_EQ(err.count("\n"), 1) << err.text();
    EXPECT_NE(err.text().find("not advancing"), std::string::npos);
}

TEST(MusicClockTest, FollowsTheLoopClockWhenTheMusicCannotOpen)
{
    ErrCapture err;
    MusicClock clock(MusicClock::Music::Unopened);
    EXPECT_EQ(clock.phase(), MusicClock::Phase::Silent);
    EXPECT_FLOAT_EQ(clock.read(sf::Time::Zero, sf::seconds(30.5f)).seconds, 30.f);
    EXPECT_EQ(err.text(), "") << "the player says why there is no music";
}

// A music sought to the show's time that then stands still (its sound
// device stopped playing it) reports where the seek put it: the clock seeks
// it once, then follows the loop clock alone, with one line, and does not
// seek again until the music moves.
TEST(MusicClockTest, SeeksOnceAMusicThatThenStandsStill)
{
    ErrCapture err;
    MusicClock clock(MusicClock::Music::Opened);
    play(clock, 0.5f, 3.f, coarse);
    float standing = 0.f;
    int seeks = 0;
    for (float loop = 3.f; loop < 8.f; loop += frame) {
        // Thrown back two seconds, then standing still once sought.
        const float reported = seeks > 0 ? standing : coarse(loop) - 2.f;
        const MusicClock::Reading reading = clock.read(sf::seconds(reported), sf::seconds(loop));
        if (reading.seekTo) {
            standing = *reading.seekTo;
            ++seeks;
        }
    }
    EXPECT_EQ(seeks, 1);
    EXPECT_EQ(clock.phase(), MusicClock::Phase::Stalled);
    EXPECT_EQ(err.text(), notAdvancing);
}

// A music of 7 s, shorter than the show: it ends at loop time 7.5 and
// reports its full length until the timeline, finding it stopped, plays it
// again. Its stream then takes a moment before the position moves, and the
// show waits for it.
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
    MusicPlayed music{replay + streamDelay};
    const std::vector<float> again = playAgainst(clock, music, replay, 13.f).readings;
    EXPECT_LT(again.front(), 0.05f) << "the schedule goes back to its start with the music";
    for (std::size_t i = 1; i < again.size(); ++i)
        ASSERT_GE(again[i], again[i - 1]) << "went back at read " << i << " after the restart";
    EXPECT_NEAR(again.back(), 13.f - replay - streamDelay, 0.06f);
    EXPECT_NEAR(music.position, again.back(), 0.05f) << "picture and sound together again";
    EXPECT_EQ(clock.phase(), MusicClock::Phase::Following) << "a music starting over is no stall";
    EXPECT_EQ(err.text(), "");
}

// A clock that gave up on a silent music and follows the loop clock still
// starts over when the music is played again.
TEST(MusicClockTest, FollowingTheLoopClockStartsOverFromARestart)
{
    ErrCapture err;
    MusicClock clock(MusicClock::Music::Opened);
    play(clock, 0.5f, 3.f, [](float) { return 0.f; });
    ASSERT_EQ(clock.phase(), MusicClock::Phase::Stalled);
    clock.restart(sf::seconds(20.f));
    EXPECT_FLOAT_EQ(clock.read(sf::Time::Zero, sf::seconds(20.f)).seconds, 0.f);
    // It waits for the music stallLimit, exactly, though the reads come
    // further apart.
    EXPECT_FLOAT_EQ(clock.read(sf::Time::Zero, sf::seconds(22.5f)).seconds, 2.5f - MusicClock::stallLimit);
}

} // namespace
