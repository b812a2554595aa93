/*
 * Checks which source rectangles and destination positions an image copy accepts, by running a
 * table of cases and probing one destination pixel after each.
 */
#include "sfml3/Sfml3.hpp"

#include <gtest/gtest.h>

namespace {

struct CopyCase {
    const char* name;
    sf::IntRect source;
    sf::Vector2u position;
    bool copied;
    // A destination pixel and what it holds afterwards.
    sf::Vector2u probe;
    sf::Color expected;
};

TEST(Sfml3Test, ImageCopyRefusesWhatSfml3Refuses)
{
    // Source: 4 x 2, left half red, right half green.
    sf::Image source;
    sf3::resize(source, {4, 2}, sf::Color::Red);
    for (unsigned y = 0; y < 2; ++y)
        for (unsigned x = 2; x < 4; ++x)
            source.setPixel(x, y, sf::Color::Green);

    const sf::Color clear(0, 0, 0, 0);
    // In the clipped case a 4 x 2 source lands at (4, 4) of a 5 x 5 image, so just its first, red
    // pixel fits. Column 5 is one past the last, so that copy is refused as a whole.
    const CopyCase cases[] = {
        {"inside", {2, 0, 2, 2}, {1, 1}, true, {1, 1}, sf::Color::Green},
        {"negative left", {-2, 0, 2, 2}, {0, 0}, false, {0, 0}, clear},
        {"past the right edge", {3, 0, 2, 2}, {0, 0}, false, {0, 0}, clear},
        {"empty means everything", {0, 0, 0, 0}, {0, 0}, true, {3, 1}, sf::Color::Green},
        {"clipped at the destination", {0, 0, 4, 2}, {4, 4}, true, {4, 4}, sf::Color::Red},
        {"outside the destination", {0, 0, 4, 2}, {5, 0}, false, {4, 0}, clear},
    };
    for (const CopyCase& c : cases) {
        sf::Image destination;
        // Each case starts from a fresh transparent image, so a refused copy must leave the probe
        // clear.
        sf3::resize(destination, {5, 5}, clear);
        EXPECT_EQ(sf3::copy(destination, source, c.position, c.source, false), c.copied) << c.name;
        EXPECT_EQ(destination.getPixel(c.probe.x, c.probe.y), c.expected) << c.name;
    }
}

} // namespace
