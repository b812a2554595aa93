/*
 * Picks the offered size whose width and height differ least from the wanted one.
 */
#include "app/FullscreenMode.hpp"

#include <algorithm>

namespace {

unsigned distance(unsigned a, unsigned b)
{
    // Subtracting the smaller from the larger keeps the unsigned result from wrapping.
    return a > b ? a - b : b - a;
}

} // namespace

sf::Vector2u fullscreenSize(sf::Vector2u wanted, const std::vector<sf::Vector2u>& offered)
{
    const auto nearest = std::min_element(offered.begin(), offered.end(), [wanted](sf::Vector2u a, sf::Vector2u b) {
        return distance(a.x, wanted.x) + distance(a.y, wanted.y) < distance(b.x, wanted.x) + distance(b.y, wanted.y);
    });
    return nearest == offered.end() ? wanted : *nearest;
}
