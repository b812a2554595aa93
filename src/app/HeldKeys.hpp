#pragma once

#include "ddd/Sfml3.hpp"

#include <array>

// Which keys are down, as told by window events only: a press sets a key,
// a release clears it, losing the focus clears them all. Keys SFML cannot
// name (code -1) are ignored.
class HeldKeys {
public:
    void apply(const sf3::Event& event);
    bool isHeld(int key) const;

private:
    std::array<bool, sf3::KeyCount> m_held{};
};
