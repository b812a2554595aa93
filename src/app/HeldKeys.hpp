#pragma once

#include <SFML/Window/Event.hpp>
#include <SFML/Window/Keyboard.hpp>

#include <array>

// Which keys are down, as told by window events only: a press sets a key,
// a release clears it, losing the focus clears them all. Keys SFML cannot
// name (sf::Keyboard::Key::Unknown) are ignored. Besides, the presses of the
// current frame are kept, released or not: where a frame takes 100-200 ms, a
// quick tap is often pressed and released within one poll and would never be
// seen held.
class HeldKeys {
public:
    // Forgets the previous frame's presses; call before polling a frame's
    // events.
    void beginFrame();
    void apply(const sf::Event& event);
    bool isHeld(sf::Keyboard::Key key) const;
    // True when a press of `key` arrived since beginFrame(), even if the key
    // was released again or the focus was lost afterwards.
    bool wasPressed(sf::Keyboard::Key key) const;

private:
    std::array<bool, sf::Keyboard::KeyCount> m_held{};
    std::array<bool, sf::Keyboard::KeyCount> m_pressed{};
};
