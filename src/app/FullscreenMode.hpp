#pragma once

#include <SFML/System/Vector2.hpp>

#include <vector>

// The fullscreen size to ask the display for when `wanted` is asked: that
// size when the display offers it, else the offered size nearest to it (the
// smallest sum of the differences in width and height; of equals, the first,
// as displays list their best mode first). `wanted` itself when nothing is
// offered.
sf::Vector2u fullscreenSize(sf::Vector2u wanted, const std::vector<sf::Vector2u>& offered);
