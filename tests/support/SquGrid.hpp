#pragma once

// A square picture whose squares can be counted on screen: a grid of 40 x 10
// green squares, 32 canvas units wide in cells of 48, in file order row by
// row; drawn at a fifth of the canvas size each covers about 6 pixels
// around its centre.

#include "support/SquBytes.hpp"

#include <SFML/Graphics/Image.hpp>

#include <string>
#include <vector>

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

// The squares of the grid that show in a picture of a fifth of the canvas
// (green at their centres), in file order.
inline std::vector<int> shownSquares(const sf::Image& image)
{
    std::vector<int> shown;
    for (int i = 0; i < gridSquares; ++i) {
        const sf::Vector2i centre = cellCentre(i);
        if (image.getPixel(sf::Vector2u(centre / 5)) == sf::Color::Green)
            shown.push_back(i);
    }
    return shown;
}

// The first `count` squares of the grid, which a picture whose squares are
// revealed in file order shows.
inline std::vector<int> firstSquares(int count)
{
    std::vector<int> first;
    for (int i = 0; i < count; ++i)
        first.push_back(i);
    return first;
}

} // namespace squgrid
