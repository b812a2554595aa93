/*
 * Checks the two answers HeldKeys gives about a key: whether it is down at the end of a frame, and
 * whether it was pressed during that frame. The frame helper starts a frame and applies its
 * events, so state carries over when a test calls it again on the same object. The table covers
 * single frames and the last test a sequence of them.
 */
#include "app/HeldKeys.hpp"
#include "support/RowName.hpp"

#include <SFML/Window/Keyboard.hpp>

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

using Type = sf3::Event::Type;
constexpr int escape = sf::Keyboard::Escape;

// The default key of -1 serves events that concern no key, such as FocusLost.
sf3::Event event(Type type, int key = -1)
{
    sf3::Event e;
    e.type = type;
    e.key = key;
    return e;
}

// One frame of the timeline: the events polled in it.
void frame(HeldKeys& keys, const std::vector<sf3::Event>& events)
{
    keys.beginFrame();
    for (const sf3::Event& e : events)
        keys.apply(e);
}

struct FrameRow {
    const char* name;
    std::vector<sf3::Event> events;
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

// A tap within one poll ends with held false but pressed true, so a quick press is not missed.
// Losing the focus ends the hold without erasing the press. Codes outside the key range must leave
// Escape's state as it was.
INSTANTIATE_TEST_SUITE_P(
    Frames, HeldKeysFrameTest,
    ::testing::Values(
        FrameRow{"Nothing", {}, false, false}, FrameRow{"Press", {event(Type::KeyPressed, escape)}, true, true},
        FrameRow{"TapWithinOnePoll", {event(Type::KeyPressed, escape), event(Type::KeyReleased, escape)}, false, true},
        FrameRow{"PressThenFocusLost", {event(Type::KeyPressed, escape), event(Type::FocusLost)}, false, true},
        FrameRow{"OtherKeyTapped", {event(Type::KeyPressed, sf::Keyboard::A)}, false, false},
        FrameRow{"UnknownKey", {event(Type::KeyPressed, -1), event(Type::KeyPressed, 101)}, false, false},
        FrameRow{"CodesOutOfRange", {event(Type::KeyPressed, 5000), event(Type::KeyPressed, -7)}, false, false},
        FrameRow{"UnknownKeyReleaseKeepsEscape",
                 {event(Type::KeyPressed, escape), event(Type::KeyReleased, -1)},
                 true,
                 true}),
    rowName<FrameRow>);

TEST(HeldKeysTest, APressCountsForItsOwnFrameOnlyAndAHoldUntilReleased)
{
    HeldKeys keys;
    frame(keys, {event(Type::KeyPressed, escape), event(Type::KeyReleased, escape)});
    frame(keys, {});
    EXPECT_FALSE(keys.wasPressed(escape)) << "a tap of an earlier frame";
    EXPECT_FALSE(keys.isHeld(escape));

    frame(keys, {event(Type::KeyPressed, escape)});
    // An empty frame separates the two answers: the hold lasts, the press does not.
    frame(keys, {});
    EXPECT_TRUE(keys.isHeld(escape)) << "held since the frame before";
    EXPECT_FALSE(keys.wasPressed(escape));
    // No release event comes before this, so the focus loss alone must end the hold.
    frame(keys, {event(Type::FocusLost)});
    EXPECT_FALSE(keys.isHeld(escape)) << "losing the focus lets go of every key";
}

} // namespace
