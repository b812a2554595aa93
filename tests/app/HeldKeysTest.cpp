/*
 * Checks the two answers HeldKeys gives about a key: isHeld(), its state after the events so far,
 * and wasPressed(), whether it went down in the current frame. The frame() helper opens a frame
 * and applies its events, so each call stands for one poll. The table looks at Escape after a
 * single frame; the last test follows it across frames.
 */
#include "app/HeldKeys.hpp"
#include "support/RowName.hpp"

#include <SFML/Window/Event.hpp>
#include <SFML/Window/Keyboard.hpp>

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

using Key = sf::Keyboard::Key;
constexpr Key escape = Key::Escape;

sf::Event pressed(Key key)
{
    sf::Event::KeyPressed e;
    e.code = key;
    return e;
}

sf::Event released(Key key)
{
    sf::Event::KeyReleased e;
    e.code = key;
    return e;
}

const sf::Event focusLost = sf::Event::FocusLost{};

// A code outside SFML's table of keys, as a damaged event might carry.
Key code(int number)
{
    return static_cast<Key>(number);
}

// One frame of the timeline: the events polled in it.
void frame(HeldKeys& keys, const std::vector<sf::Event>& events)
{
    // Must come before the events: it ends the previous frame's presses, and called after them it
    // would drop the new ones.
    keys.beginFrame();
    for (const sf::Event& e : events)
        keys.apply(e);
}

// What Escape should report once the events are applied; the two flags are independent, so a tap
// within one frame gives held false and pressed true.
struct FrameRow {
    const char* name;
    std::vector<sf::Event> events;
    bool held;
    bool pressed;
};

void PrintTo(const FrameRow& row, std::ostream* out)
{
    *out << row.name;
}

class HeldKeysFrameTest : public ::testing::TestWithParam<FrameRow> {};

TEST_P(HeldKeysFrameTest, EscapeAtTheEndOfOneFrame)
{
    HeldKeys keys;
    frame(keys, GetParam().events);
    EXPECT_EQ(keys.isHeld(escape), GetParam().held);
    EXPECT_EQ(keys.wasPressed(escape), GetParam().pressed);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, HeldKeysFrameTest,
    ::testing::Values(FrameRow{"Nothing", {}, false, false}, FrameRow{"Press", {pressed(escape)}, true, true},
                      FrameRow{"TapWithinOnePoll", {pressed(escape), released(escape)}, false, true},
                      FrameRow{"PressThenFocusLost", {pressed(escape), focusLost}, false, true},
                      FrameRow{"OtherKeyTapped", {pressed(Key::A)}, false, false},
                      FrameRow{"UnknownKey", {pressed(Key::Unknown), pressed(code(101))}, false, false},
                      FrameRow{"CodesOutOfRange", {pressed(code(5000)), pressed(code(-7))}, false, false},
                      FrameRow{"UnknownKeyReleaseKeepsEscape", {pressed(escape), released(Key::Unknown)}, true, true}),
    rowName<FrameRow>);

TEST(HeldKeysTest, APressCountsForItsOwnFrameOnlyAndAHoldUntilReleased)
{
    HeldKeys keys;
    frame(keys, {pressed(escape), released(escape)});
    frame(keys, {});
    EXPECT_FALSE(keys.wasPressed(escape)) << "a tap of an earlier frame";
    EXPECT_FALSE(keys.isHeld(escape));

    frame(keys, {pressed(escape)});
    // An empty frame separates the two answers: the hold carries over, the press does not.
    frame(keys, {});
    EXPECT_TRUE(keys.isHeld(escape)) << "held since the frame before";
    EXPECT_FALSE(keys.wasPressed(escape));
    frame(keys, {focusLost});
    EXPECT_FALSE(keys.isHeld(escape)) << "losing the focus lets go of every key";
}

} // namespace
