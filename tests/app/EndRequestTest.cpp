/*
 * Checks which request to end the show, if any, stands after a frame's events. A table feeds one
 * frame each to a new EndRequest, and a separate test runs three frames on one object to show what
 * carries over. The key and mouse helpers build the events, and beginFrame comes before the events
 * of its frame.
 */
#include "app/EndRequest.hpp"
#include "support/RowName.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

namespace {

using Type = sf3::Event::Type;
using End = ShowOutcome::End;

// Whether Alt is held with a key.
enum class Alt { Up, Held };

sf3::Event key(Type type, int code, Alt alt = Alt::Up)
{
    sf3::Event e;
    e.type = type;
    e.key = code;
    e.alt = alt == Alt::Held;
    return e;
}

sf3::Event mouse(int button)
{
    sf3::Event e;
    e.type = Type::MouseButtonPressed;
    e.button = button;
    return e;
}

constexpr int leftButton = 0;
constexpr int keyA = 0;

struct FrameRow {
    const char* name;
    std::vector<sf3::Event> events;
    std::optional<End> requested;
};

// GoogleTest finds this overload by the row's type and prints the name in a failure instead of the
// row's raw bytes.
void PrintTo(const FrameRow& row, std::ostream* out)
{
    *out << row.name;
}

class EndRequestFrameTest : public ::testing::TestWithParam<FrameRow> {};

TEST_P(EndRequestFrameTest, OneFrameOfEvents)
{
    EndRequest request;
    request.beginFrame();
    for (const sf3::Event& e : GetParam().events)
        request.apply(e);
    EXPECT_EQ(request.requested(), GetParam().requested);
}

// A press released in the same frame still counts, as the tapped rows show. The last row sends the
// right button first and Escape second, yet expects Escape, so the earliest event does not simply
// win.
INSTANTIATE_TEST_SUITE_P(
    Frames, EndRequestFrameTest,
    ::testing::Values(
        FrameRow{"Nothing", {}, std::nullopt},
        FrameRow{"EscapeTapped",
                 {key(Type::KeyPressed, sf3::Key::Escape), key(Type::KeyReleased, sf3::Key::Escape)},
                 End::Escape},
        FrameRow{"AltF4", {key(Type::KeyPressed, sf3::Key::F4, Alt::Held)}, End::AltF4},
        FrameRow{"AltF4TappedWithinOnePoll",
                 {key(Type::KeyPressed, sf3::Key::F4, Alt::Held),
                  key(Type::KeyReleased, sf3::Key::F4, Alt::Held)},
                 End::AltF4},
        FrameRow{"F4AloneIsNoRequest", {key(Type::KeyPressed, sf3::Key::F4)}, std::nullopt},
        FrameRow{"AltWithAnotherKey", {key(Type::KeyPressed, keyA, Alt::Held)}, std::nullopt},
        FrameRow{"RightButton", {mouse(sf3::Button::Right)}, End::RightButton},
        FrameRow{"LeftButtonIsNoRequest", {mouse(leftButton)}, std::nullopt},
        FrameRow{"UnknownButton", {mouse(-1), mouse(99)}, std::nullopt},
        FrameRow{"EscapeBeforeTheButton", {mouse(sf3::Button::Right), key(Type::KeyPressed, sf3::Key::Escape)},
                 End::Escape}),
    rowName<FrameRow>);

TEST(EndRequestTest, APressEndsOnlyItsOwnFrameButAHeldEscapeEndsEveryFrame)
{
    EndRequest request;
    request.beginFrame();
    request.apply(mouse(sf3::Button::Right));
    request.apply(key(Type::KeyPressed, sf3::Key::F4, Alt::Held));
    // Neither press above was released, yet the new frame starts with no request: unlike Escape,
    // they do not carry over.
    request.beginFrame();
    EXPECT_EQ(request.requested(), std::nullopt) << "presses of an earlier frame";

    request.apply(key(Type::KeyPressed, sf3::Key::Escape));
    request.beginFrame();
    EXPECT_EQ(request.requested(), End::Escape) << "Escape still held";
}

} // namespace
