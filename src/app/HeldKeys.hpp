#pragma once

#include "sfml3/Sfml3.hpp"

#include <array>

// Which keys are down, as told by window events only: a press sets a key,
// a release clears it, losing the focus clears them all. Keys SFML cannot
// name (code -1) are ignored. Besides, the presses of the current frame are
// kept, released or not: where a frame takes 100-200 ms, a quick tap is
// often pressed and released within one poll and would never be seen held.
class HeldKeys {
public:
    // Forgets the previous frame's presses; call before polling a frame's
    // events.
    void beginFrame();
    void apply(const sf3::Event& event);
    bool isHeld(int key) const;
    // True when a press of `key` arrived since beginFrame(), even if the key
    // was released again or the focus was lost afterwards.
    bool wasPressed(int key) const;

private:
    std::array<bool, sf3::KeyCount> m_held{};
    std::array<bool, sf3::KeyCount> m_pressed{};
};
