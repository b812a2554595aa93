#pragma once

// A square picture whose squares can be counted on screen: a grid of 40 x 10
// green squares, 32 canvas units wide in cells of 48, in file order row by
// row; drawn at a fifth of the canvas size each covers about 6 pixels
// around its centre.

#include "SquBytes.hpp"

#include <SFML/Graphics/Image.hpp>

#include <gtest/gtest.h>

#include <string>

namespace squgrid {

constexpr int gridColumns = 40;
constexpr int gridSquares = 400;
constexpr int cell = 48;
const sf::Vector2u fifthOfCanvas{384, 216};

inline sf::Vector2i cellCentre(int index)
{
    return {cell / 2 + cell * (index % gridColumns), cell / 2 + cell * (index / gridColumns)};
}

// The records of the first `count` squares.
inline std::string gridRecords(int count)
{
    using namespace squbytes;
    std::string records;
    for (int i = 0; i < count; ++i)
        records += fullRecord(32, 0, cellCentre(i).x, cellCentre(i).y, rgb(0, 255, 0));
    return records;
}

// The whole grid as an SQU file.
inline std::string gridPicture()
{
    return squbytes::header(gridSquares, 0) + gridRecords(gridSquares);
}

// Whether square `index` of the grid shows in a picture of a fifth of the canvas.
inline bool shows(const sf::Image& image, int index)
{
    const sf::Vector2i centre = cellCentre(index);
    return image.getPixel(centre.x / 5, centre.y / 5) == sf::Color::Green;
}

// Squares of the grid that show, checked one by one: they must be a prefix.
inline int shownPrefix(const sf::Image& image)
{
    int shown = 0;
    while (shown < gridSquares && shows(image, shown))
        ++shown;
    for (int i = shown; i < gridSquares; ++i)
        EXPECT_FALSE(shows(image, i)) << "square " << i << " shows after a hidden one";
    return shown;
}

} // namespace squgrid
