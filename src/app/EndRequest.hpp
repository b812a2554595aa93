#pragma once

#include "app/HeldKeys.hpp"
#include "app/ShowOutcome.hpp"

#include <SFML/Window/Event.hpp>

#include <optional>

// What the viewer does to end the show early, read from a frame's window
// events: Escape held, or pressed at all since the frame before (see
// HeldKeys); Alt-F4; the right mouse button, which some parties ask for.
// Windows turns Alt-F4 into a close request as well, but a desktop without
// a window manager, or a fullscreen window holding the keyboard, does not,
// so the keys are read here too. A close request itself is the window's
// Closed event, handled by the timeline.
class EndRequest {
public:
    // Forgets the previous frame's presses; call before polling a frame's
    // events.
    void beginFrame();
    void apply(const sf::Event& event);
    // Why the viewer asked to end the show, once the frame's events are in;
    // nothing when they did not.
    std::optional<ShowOutcome::End> requested() const;

private:
    HeldKeys m_keys;
    // Pressed since beginFrame().
    bool m_altF4 = false;
    bool m_rightButton = false;
};
