#pragma once

// SQU square pictures as the tools see them: a list of opaque, coloured,
// rotated squares on the show's canvas, drawn in list order (later squares
// on top). The writer always uses the flags-0 layout (SquFormat::Layout::Full
// of facts/SquFormat.hpp); the reader is the show's own decoder
// (facts/SquDecoder), so squ-render shows any SQU file as the show does.

#include "facts/CanvasShape.hpp"
#include "facts/SquFormat.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

// Largest side length the flags-0 record holds.
constexpr int squMaxSize = static_cast<int>(SquFormat::blockLayout(SquFormat::Layout::Full).size.largest());

struct Square {
    int x = 0; // centre on the canvas, pixels
    int y = 0;
    int size = 0;     // side length, pixels
    int rotation = 0; // R: the square is turned by 360 - R * 360 / 512 degrees
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    bool operator==(const Square& o) const
    {
        return x == o.x && y == o.y && size == o.size && rotation == o.rotation && r == o.r && g == o.g && b == o.b;
    }
    bool operator!=(const Square& o) const { return !(*this == o); }
};

// The angle of a rotation field in degrees, reduced into [0, 360).
double rotationDegrees(int rotation);

// Corner k (0..3) of the square on the canvas: c0 = (-1/2, -1/2),
// c1 = (1/2, -1/2), c2 = (1/2, 1/2), c3 = (-1/2, 1/2), turned and scaled.
void squareCorner(const Square& square, int k, double& outX, double& outY);

// Serialises squares in the flags-0 layout. Throws std::invalid_argument
// when a square does not fit its fields (size 0..squMaxSize, x and y
// -8192..8191); the rotation is reduced modulo SquFormat::rotationSteps.
std::vector<std::uint8_t> encodeSqu(const std::vector<Square>& squares);

// Parses any SQU layout. Throws std::runtime_error, with the decoder's
// reason, unless the bytes hold a whole picture of at most maxSquSquares
// squares; never reads past the data.
std::vector<Square> decodeSqu(const std::vector<std::uint8_t>& bytes);

// File versions of the two above; errors name the path.
void writeSquFile(const std::string& path, const std::vector<Square>& squares);
std::vector<Square> readSquFile(const std::string& path);

} // namespace tools
