// The counted grid of support/SquGrid.hpp for the end-to-end drivers:
//   squ_grid picture FILE   writes the grid as a square picture
//   squ_grid empty FILE     writes a square picture of no squares
//   squ_grid shown PNG      prints, as a JSON list, the grid's squares that
//                           show in a picture of a fifth of the canvas

#include "support/SquGrid.hpp"

#include <SFML/Graphics/Image.hpp>

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    const std::string command = argc == 3 ? argv[1] : "";
    if (command == "picture" || command == "empty") {
        const std::string bytes = command == "picture" ? squgrid::gridPicture() : squbytes::header(0, 0);
        if (!squbytes::writeFile(argv[2], bytes)) {
            std::fprintf(stderr, "squ_grid: cannot write %s\n", argv[2]);
            return 1;
        }
        return 0;
    }
    if (command == "shown") {
        sf::Image image;
        if (!image.loadFromFile(argv[2]))
            return 1;
        if (image.getSize() != squgrid::fifthOfCanvas) {
            std::fprintf(stderr, "squ_grid: %s is not a fifth of the canvas\n", argv[2]);
            return 1;
        }
        std::string list;
        for (const int square : squgrid::shownSquares(image))
            list += (list.empty() ? "" : ", ") + std::to_string(square);
        std::cout << "[" << list << "]" << std::endl;
        return 0;
    }
    std::fprintf(stderr, "usage: squ_grid picture FILE | squ_grid empty FILE | squ_grid shown PNG\n");
    return 2;
}
