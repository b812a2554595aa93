#include "squares/Squ.hpp"

#include "common/BinaryFile.hpp"
#include "common/Pi.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <stdexcept>

namespace tools {

namespace {

constexpr char squMagic[6] = {'S', 'Q', 'U', '0', '0', '2'};
constexpr std::size_t squHeaderLength = 18;
constexpr double degreesToRadians = pi / 180.0;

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

// Reads little-endian fields from a byte vector, refusing to run past its end.
class ByteReader {
public:
    explicit ByteReader(const std::vector<std::uint8_t>& data) : bytes(data) {}

    std::uint64_t take(std::size_t count, const char* what)
    {
        if (bytes.size() - position < count)
            throw std::runtime_error(std::string("SQU data ends inside ") + what);
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < count; ++i)
            value |= static_cast<std::uint64_t>(bytes[position + i]) << (8 * i);
        position += count;
        return value;
    }

    std::size_t remaining() const { return bytes.size() - position; }

private:
    const std::vector<std::uint8_t>& bytes;
    std::size_t position = 0;
};

} // namespace

double rotationDegrees(int rotation)
{
    double degrees = 360.0 - rotation * 360.0 / squRotationSteps;
    degrees = std::fmod(degrees, 360.0);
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
    std::vector<std::uint8_t> out;
    out.reserve(squHeaderLength + squares.size() * 9u);
    for (const char c : squMagic)
        out.push_back(static_cast<std::uint8_t>(c));
    putU16(out, canvasWidth);
    putU16(out, canvasHeight);
    putU32(out, static_cast<std::uint32_t>(squares.size()));
    putU32(out, 0u);
    for (std::size_t i = 0; i < squares.size(); ++i) {
        const Square& q = squares[i];
        if (q.size < 0 || q.size > squMaxSize || q.x < squMinCoordinate || q.x > squMaxCoordinate ||
            q.y < squMinCoordinate || q.y > squMaxCoordinate) {
            throw std::invalid_argument("square " + std::to_string(i) + " does not fit an SQU record (size " +
                                        std::to_string(q.size) + ", centre " + std::to_string(q.x) + ", " +
                                        std::to_string(q.y) + ")");
        }
        const std::uint64_t rotation =
            static_cast<std::uint64_t>(((q.rotation % squRotationSteps) + squRotationSteps) % squRotationSteps);
        const std::uint64_t v = static_cast<std::uint64_t>(q.size) | (rotation << 11u) |
                                (static_cast<std::uint64_t>(q.x + squCoordinateBias) << 20u) |
                                (static_cast<std::uint64_t>(q.y + squCoordinateBias) << 34u);
        for (int b = 0; b < 6; ++b)
            out.push_back(static_cast<std::uint8_t>((v >> (8 * b)) & 0xFFu));
        out.push_back(q.r);
        out.push_back(q.g);
        out.push_back(q.b);
    }
    return out;
}

std::vector<Square> decodeSqu(const std::vector<std::uint8_t>& bytes)
{
    if (bytes.size() < 6 || !std::equal(std::begin(squMagic), std::end(squMagic), bytes.begin()))
        throw std::runtime_error("not an SQU file (the magic \"SQU002\" is missing)");
    ByteReader in(bytes);
    in.take(6, "the magic");
    in.take(4, "the header");
    const std::uint64_t count = in.take(4, "the header");
    const std::uint64_t flags = in.take(4, "the header");
    int sharedRotation = 0;
    int sharedSize = 0;
    if (flags & 1u)
        sharedRotation = static_cast<int>(in.take(2, "the header"));
    if (flags & 2u)
        sharedSize = static_cast<int>(in.take(2, "the header"));

    std::size_t recordLength = 3;
    if (flags == 0)
        recordLength = 9;
    else if (flags == 1 || flags == 2)
        recordLength = 8;
    else if ((flags & 3u) == 3u)
        recordLength = 7;
    if (count > in.remaining() / recordLength)
        throw std::runtime_error("SQU file announces " + std::to_string(count) + " squares but holds data for only " +
                                 std::to_string(in.remaining() / recordLength));

    std::vector<Square> squares;
    squares.reserve(static_cast<std::size_t>(count));
    Square previous;
    for (std::uint64_t i = 0; i < count; ++i) {
        Square q = previous;
        if (flags == 0) {
            const std::uint64_t v = in.take(6, "a square");
            q.size = static_cast<int>(v & 0x7FFu);
            q.rotation = static_cast<int>((v >> 11u) & 0x1FFu);
            q.x = static_cast<int>((v >> 20u) & 0x3FFFu) - squCoordinateBias;
            q.y = static_cast<int>((v >> 34u) & 0x3FFFu) - squCoordinateBias;
        } else if (flags == 1 || flags == 2) {
            const std::uint64_t v = in.take(5, "a square");
            const int field = static_cast<int>(v & 0xFFFu);
            q.size = flags == 1 ? field : sharedSize;
            q.rotation = flags == 1 ? sharedRotation : field;
            q.x = static_cast<int>((v >> 12u) & 0x3FFFu) - squCoordinateBias;
            q.y = static_cast<int>((v >> 26u) & 0x3FFFu) - squCoordinateBias;
        } else if ((flags & 3u) == 3u) {
            const std::uint64_t v = in.take(4, "a square");
            q.size = sharedSize;
            q.rotation = sharedRotation;
            q.x = static_cast<int>(v & 0xFFFFu) - squCoordinateBias;
            q.y = static_cast<int>((v >> 16u) & 0xFFFFu) - squCoordinateBias;
        }
        q.r = static_cast<std::uint8_t>(in.take(1, "a colour"));
        q.g = static_cast<std::uint8_t>(in.take(1, "a colour"));
        q.b = static_cast<std::uint8_t>(in.take(1, "a colour"));
        squares.push_back(q);
        previous = q;
    }
    return squares;
}

void writeSquFile(const std::string& path, const std::vector<Square>& squares)
{
    writeBinaryFile(path, encodeSqu(squares));
}

std::vector<Square> readSquFile(const std::string& path)
{
    try {
        return decodeSqu(readBinaryFile(path));
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(path + ": " + e.what());
    }
}

} // namespace tools
