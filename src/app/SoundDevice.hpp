#pragma once

#include <SFML/Audio/Music.hpp>

#include <optional>

// The show's music object, made where SFML opens its sound device: SFML
// opens it with its first sound object and says, in several lines of its
// own, when it finds none, then takes a music as playing and fails every
// later call on it with a line more. So what SFML says while it opens the
// device is held back, and SFML is asked which device it opened:
// - a device: the music, and whatever SFML warned of passed on;
// - only miniaudio's null device (nothing to play on is listed at all): the
//   music, which plays unheard on that device's clock, and one line saying so;
// - none: nothing, and one line that the show plays without sound.
std::optional<sf::Music> openSoundDevice();
