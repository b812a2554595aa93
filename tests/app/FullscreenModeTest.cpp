/*
 * Checks the size fullscreenSize picks from the sizes a display offers. Each row gives the wanted
 * size, the offered list and the expected choice, so a new case needs only a new row.
 */
#include "app/FullscreenMode.hpp"
#include "support/RowName.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

struct ModeRow {
    const char* name;
    sf::Vector2u wanted;
    std::vector<sf::Vector2u> offered;
    sf::Vector2u chosen;
};

void PrintTo(const ModeRow& row, std::ostream* out)
{
    *out << row.name;
}

// What a compo machine's display typically offers, best first.
const std::vector<sf::Vector2u> compoModes{{1920, 1080}, {1680, 1050}, {1280, 1024}, {1280, 720}, {1024, 768},
                                           {800, 600},   {640, 480}};

class FullscreenModeTest : public ::testing::TestWithParam<ModeRow> {};

TEST_P(FullscreenModeTest, ChoosesTheSizeAskedOrTheNearest)
{
    const sf::Vector2u chosen = fullscreenSize(GetParam().wanted, GetParam().offered);
    EXPECT_EQ(chosen.x, GetParam().chosen.x);
    EXPECT_EQ(chosen.y, GetParam().chosen.y);
}

// For 1366x768, 1280x720 is off by 86 and 48, while 1024x768 matches the height but is 342 too
// narrow, so both dimensions count. At 1100x700 both offers are 100 away in width and the first
// listed wins, so the list's order matters. An empty list gives back the wanted size.
INSTANTIATE_TEST_SUITE_P(
    Sizes, FullscreenModeTest,
    ::testing::Values(ModeRow{"Exact1080p", {1920, 1080}, compoModes, {1920, 1080}},
                      ModeRow{"Exact640x480", {640, 480}, compoModes, {640, 480}},
                      ModeRow{"Exact1024x768", {1024, 768}, compoModes, {1024, 768}},
                      ModeRow{"NearestBelow", {1366, 768}, compoModes, {1280, 720}},
                      ModeRow{"NearestAbove", {2560, 1440}, compoModes, {1920, 1080}},
                      ModeRow{"OnlyOneMode", {1024, 768}, {{1280, 720}}, {1280, 720}},
                      ModeRow{"EqualDistanceTakesTheFirst", {1100, 700}, {{1200, 700}, {1000, 700}}, {1200, 700}},
                      ModeRow{"NothingOffered", {800, 600}, {}, {800, 600}}),
    rowName<ModeRow>);

} // namespace
