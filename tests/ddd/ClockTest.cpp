/*
 * Drives DDD::Clock from a time source moved by hand, so that elapsed times can be compared
 * exactly and no test has to sleep. The source is shared static state: the fixture makes it manual
 * before each test and steady again afterwards, while the last test makes both switches itself.
 */
#include "ddd/Clock.hpp"

#include <gtest/gtest.h>

#include <chrono>

namespace {

class ClockTest : public ::testing::Test {
protected:
    // A start at 100 s, not zero, shows that a clock counts from its own start.
    void SetUp() override { DDD::TimeSource::useManual(sf::seconds(100)); }
    void TearDown() override { DDD::TimeSource::useSteady(); }
    static void advance(float seconds) { DDD::TimeSource::advance(sf::seconds(seconds)); }
};

TEST_F(ClockTest, RunsFromConstruction)
{
    DDD::Clock clock;
    EXPECT_TRUE(clock.isRunning());
    advance(1.5f);
    EXPECT_EQ(clock.getElapsedTime(), sf::seconds(1.5f));
}

TEST_F(ClockTest, ResetStandsAtZeroUntilStarted)
{
    DDD::Clock clock;
    advance(2);
    EXPECT_EQ(clock.reset(), sf::seconds(2));
    EXPECT_FALSE(clock.isRunning());
    advance(5);
    EXPECT_EQ(clock.getElapsedTime(), sf::Time::Zero);
    clock.start();
    advance(0.25f);
    EXPECT_EQ(clock.getElapsedTime(), sf::seconds(0.25f));
}

TEST_F(ClockTest, StopHoldsAndStartResumesWithoutTheGap)
{
    DDD::Clock clock;
    advance(1);
    clock.stop();
    advance(10);
    EXPECT_EQ(clock.getElapsedTime(), sf::seconds(1));
    clock.start();
    // Starting a running clock must not drop what it holds: 1 s before the stop and 1 s after make
    // 2 s.
    clock.start();
    advance(1);
    EXPECT_EQ(clock.getElapsedTime(), sf::seconds(2));
}

TEST_F(ClockTest, RestartReturnsElapsedAndKeepsRunning)
{
    DDD::Clock clock;
    clock.stop();
    advance(3);
    EXPECT_EQ(clock.restart(), sf::Time::Zero);
    EXPECT_TRUE(clock.isRunning());
    advance(3);
    EXPECT_EQ(clock.getElapsedTime(), sf::seconds(3));
}

// A fast-forward in hand-driven time hands over to real time without a jump.
TEST(TimeSourceTest, SteadyTimeGoesOnFromHandDrivenTime)
{
    DDD::TimeSource::useManual(DDD::TimeSource::now());
    DDD::Clock clock;
    DDD::TimeSource::advance(sf::seconds(30));
    // Read before the switch, so that the measured real time encloses all the steady time the
    // clock can have counted.
    const auto handedOver = std::chrono::steady_clock::now();
    DDD::TimeSource::useSteady();
    const sf::Time elapsed = clock.getElapsedTime();
    const auto realSince =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - handedOver);
    // Beyond the 30 s, no more than the real time that passed since the
    // hand-over, however long that was.
    EXPECT_GE(elapsed, sf::seconds(30));
    // The cast to microseconds cuts off a fraction, which the extra one makes up for.
    EXPECT_LE(elapsed, sf::seconds(30) + sf::microseconds(realSince.count() + 1));
}

} // namespace
