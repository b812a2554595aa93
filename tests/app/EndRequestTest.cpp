/*
 * Checks which end of the show, if any, EndRequest reports for the events of a frame. Each test
 * calls beginFrame(), passes events to apply() in order and then reads requested(), which is empty
 * when nothing asked for an end. The table covers single frames on a fresh object; the last test
 * carries one object over several frames.
 */
#include "app/EndRequest.hpp"
#include "support/RowName.hpp"

#include <SFML/Window/Event.hpp>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

namespace {

using Key = sf::Keyboard::Key;
using Button = sf::Mouse::Button;
using End = ShowOutcome::End;

// Whether Alt is held with a key.
enum class Alt { Up, Held };

// Alt travels inside the key event itself, so a row needs no separate press of Alt before F4.
sf::Event pressed(Key key, Alt alt = Alt::Up)
{
    sf::Event::KeyPressed e;
    e.code = key;
    e.alt = alt == Alt::Held;
    return e;
}

sf::Event released(Key key, Alt alt = Alt::Up)
{
    sf::Event::KeyReleased e;
    e.code = key;
    e.alt = alt == Alt::Held;
    return e;
}

sf::Event clicked(Button button)
{
    sf::Event::MouseButtonPressed e;
    e.button = button;
    return e;
}

// The events of one frame in the order they are applied, and the end expected after the last;
// nullopt stands for no request.
struct FrameRow {
    const char* name;
    std::vector<sf::Event> events;
    std::optional<End> requested;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in place of its raw
// bytes.
void PrintTo(const FrameRow& row, std::ostream* out)
{
    *out << row.name;
}

class EndRequestFrameTest : public ::testing::TestWithParam<FrameRow> {};

TEST_P(EndRequestFrameTest, OneFrameOfEvents)
{
    EndRequest request;
    request.beginFrame();
    for (const sf::Event& e : GetParam().events)
        request.apply(e);
    EXPECT_EQ(request.requested(), GetParam().requested);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, EndRequestFrameTest,
    ::testing::Values(
        FrameRow{"Nothing", {}, std::nullopt},
        FrameRow{"EscapeTapped", {pressed(Key::Escape), released(Key::Escape)}, End::Escape},
        FrameRow{"AltF4", {pressed(Key::F4, Alt::Held)}, End::AltF4},
        FrameRow{"AltF4TappedWithinOnePoll", {pressed(Key::F4, Alt::Held), released(Key::F4, Alt::Held)}, End::AltF4},
        FrameRow{"F4AloneIsNoRequest", {pressed(Key::F4)}, std::nullopt},
        FrameRow{"AltWithAnotherKey", {pressed(Key::A, Alt::Held)}, std::nullopt},
        FrameRow{"RightButton", {clicked(Button::Right)}, End::RightButton},
        FrameRow{"LeftButtonIsNoRequest", {clicked(Button::Left)}, std::nullopt},
        FrameRow{"UnknownButton", {clicked(static_cast<Button>(99))}, std::nullopt},
        FrameRow{"EscapeBeforeTheButton", {clicked(Button::Right), pressed(Key::Escape)}, End::Escape}),
    rowName<FrameRow>);

TEST(EndRequestTest, APressEndsOnlyItsOwnFrameButAHeldEscapeEndsEveryFrame)
{
    EndRequest request;
    request.beginFrame();
    request.apply(clicked(Button::Right));
    request.apply(pressed(Key::F4, Alt::Held));
    request.beginFrame();
    EXPECT_EQ(request.requested(), std::nullopt) << "presses of an earlier frame";

    request.apply(pressed(Key::Escape));
    // No release was applied, so this new frame must keep Escape while dropping one-off presses.
    request.beginFrame();
    EXPECT_EQ(request.requested(), End::Escape) << "Escape still held";
}

} // namespace
