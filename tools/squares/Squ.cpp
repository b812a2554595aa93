/*
 * Turns lists of squares into SQU bytes and back, and works out a square's angle and corners.
 * Encoding writes a header (magic, canvas size, square count and a zero word) followed by one
 * record per square, a packed geometry block and then three colour bytes. Decoding hands the bytes
 * to decodeSquRecords and copies its records into squares, refusing all but a complete picture.
 * The file functions only add reading or writing around these two paths, and nothing here keeps
 * state between calls.
 */
#include "squares/Squ.hpp"

#include "common/BinaryFile.hpp"
#include "facts/Pi.hpp"
#include "facts/SquDecoder.hpp"

#include <cmath>
#include <stdexcept>
#include <string_view>

namespace tools {

namespace {

using SquFormat::Layout;

constexpr double degreesToRadians = Pi::value / 180.0;

void putU16(std::vector<std::uint8_t>& out, unsigned value)
{
    out.push_back(static_cast<std::uint8_t>(value & 0xFFu));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFFu));
}

void putU32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>((value >> (8 * i)) & 0xFFu));
}

// Decodes `bytes` named `name` in messages; throws std::runtime_error
// unless they hold a whole picture.
std::vector<Square> decodeNamed(const std::vector<std::uint8_t>& bytes, std::string_view name)
{
    SquMemoryBytes source(bytes.data(), bytes.size());
    std::vector<SquRecord> records;
    std::string why;
    const SquReadResult result = decodeSquRecords(source, records, why);
    // A partial result only gets a longer reason here; the next test still rejects it, so callers
    // never receive a shortened list.
    if (result == SquReadResult::Partial)
        why += ", but a tool needs every square";
    if (result != SquReadResult::Complete)
        throw std::runtime_error(std::string(name) + " " + why);
    std::vector<Square> squares;
    squares.reserve(records.size());
    for (const SquRecord& record : records) {
        const SquFormat::Geometry& geometry = record.geometry;
        squares.push_back({geometry.x, geometry.y, static_cast<int>(geometry.size), static_cast<int>(geometry.rotation),
                           record.red, record.green, record.blue});
    }
    return squares;
}

} // namespace

double rotationDegrees(int rotation)
{
    // Rotation 128 gives 360 - 90 = 270 degrees; rotation 0 gives 360, which the fmod below brings
    // to 0.
    double degrees = 360.0 - rotation * 360.0 / SquFormat::rotationSteps;
    degrees = std::fmod(degrees, 360.0);
    // fmod keeps the sign of its first argument, so a rotation above 512 can arrive negative: 600
    // gives 360 - 421.875 = -61.875, lifted to 298.125.
    if (degrees < 0.0)
        degrees += 360.0;
    return degrees;
}

void squareCorner(const Square& square, int k, double& outX, double& outY)
{
    static constexpr double cornerX[4] = {-0.5, 0.5, 0.5, -0.5};
    static constexpr double cornerY[4] = {-0.5, -0.5, 0.5, 0.5};
    const double theta = rotationDegrees(square.rotation) * degreesToRadians;
    const double c = std::cos(theta), s = std::sin(theta);
    const double cx = cornerX[k & 3], cy = cornerY[k & 3];
    outX = square.x + square.size * (cx * c - cy * s);
    outY = square.y + square.size * (cx * s + cy * c);
}

std::vector<std::uint8_t> encodeSqu(const std::vector<Square>& squares)
{
    const std::size_t blockBytes = SquFormat::blockLayout(Layout::Full).bytes;
    std::vector<std::uint8_t> out;
    out.reserve(SquFormat::fixedHeaderBytes + squares.size() * SquFormat::recordBytes(Layout::Full));
    for (const char c : SquFormat::magic)
        out.push_back(static_cast<std::uint8_t>(c));
    putU16(out, Canvas::widthUnits);
    putU16(out, Canvas::heightUnits);
    putU32(out, static_cast<std::uint32_t>(squares.size()));
    putU32(out, 0u);
    for (std::size_t i = 0; i < squares.size(); ++i) {
        const Square& q = squares[i];
        // The remainder of a negative int is negative in C++, hence the added turn and second
        // remainder: -1 becomes 511, and 512 becomes 0.
        const int rotation =
            ((q.rotation % SquFormat::rotationSteps) + SquFormat::rotationSteps) % SquFormat::rotationSteps;
        const SquFormat::Geometry geometry{static_cast<std::uint32_t>(q.size), static_cast<std::uint32_t>(rotation),
                                           q.x, q.y};
        // The sign is tested on q.size because geometry already holds it as unsigned, where -1 has
        // become 4294967295.
        if (q.size < 0 || !SquFormat::fits(Layout::Full, geometry)) {
            throw std::invalid_argument("square " + std::to_string(i) + " does not fit an SQU record (size " +
                                        std::to_string(q.size) + ", centre " + std::to_string(q.x) + ", " +
                                        std::to_string(q.y) + ")");
        }
        const std::uint64_t block = SquFormat::pack(Layout::Full, geometry);
        for (std::size_t b = 0; b < blockBytes; ++b)
            out.push_back(static_cast<std::uint8_t>((block >> (8 * b)) & 0xFFu));
        out.push_back(q.r);
        out.push_back(q.g);
        out.push_back(q.b);
    }
    return out;
}

std::vector<Square> decodeSqu(const std::vector<std::uint8_t>& bytes)
{
    return decodeNamed(bytes, unnamedSqu);
}

void writeSquFile(const std::string& path, const std::vector<Square>& squares)
{
    // Encoding finishes before writeBinaryFile is entered, so a square that does not fit throws
    // while an existing file is still untouched.
    writeBinaryFile(path, encodeSqu(squares));
}

std::vector<Square> readSquFile(const std::string& path)
{
    return decodeNamed(readBinaryFile(path), path);
}

} // namespace tools
