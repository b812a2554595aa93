#include "squares/Squ.hpp"

#include "common/BinaryFile.hpp"
#include "facts/Pi.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <stdexcept>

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
    double degrees = 360.0 - rotation * 360.0 / SquFormat::rotationSteps;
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
        const int rotation =
            ((q.rotation % SquFormat::rotationSteps) + SquFormat::rotationSteps) % SquFormat::rotationSteps;
        const SquFormat::Geometry geometry{static_cast<std::uint32_t>(q.size), static_cast<std::uint32_t>(rotation),
                                           q.x, q.y};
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
    if (bytes.size() < SquFormat::magic.size() || !SquFormat::isMagic(bytes.data()))
        throw std::runtime_error("not an SQU file (the magic \"SQU002\" is missing)");
    ByteReader in(bytes);
    in.take(SquFormat::magic.size(), "the magic");
    in.take(SquFormat::countOffset - SquFormat::magic.size(), "the header");
    const std::uint64_t count = in.take(4, "the header");
    const auto flags = static_cast<std::uint32_t>(in.take(4, "the header"));
    std::uint32_t sharedRotation = 0;
    std::uint32_t sharedSize = 0;
    if (flags & SquFormat::sharedRotationFlag)
        sharedRotation = static_cast<std::uint32_t>(in.take(SquFormat::sharedValueBytes, "the header"));
    if (flags & SquFormat::sharedSizeFlag)
        sharedSize = static_cast<std::uint32_t>(in.take(SquFormat::sharedValueBytes, "the header"));

    const Layout layout = SquFormat::layoutOf(flags);
    const std::size_t blockBytes = SquFormat::blockLayout(layout).bytes;
    const std::size_t recordLength = SquFormat::recordBytes(layout);
    if (count > in.remaining() / recordLength)
        throw std::runtime_error("SQU file announces " + std::to_string(count) + " squares but holds data for only " +
                                 std::to_string(in.remaining() / recordLength));

    std::vector<Square> squares;
    squares.reserve(static_cast<std::size_t>(count));
    SquFormat::Geometry geometry;
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint64_t block = blockBytes > 0 ? in.take(blockBytes, "a square") : 0;
        geometry = SquFormat::unpack(layout, block, sharedSize, sharedRotation, geometry);
        Square q;
        q.x = geometry.x;
        q.y = geometry.y;
        q.size = static_cast<int>(geometry.size);
        q.rotation = static_cast<int>(geometry.rotation);
        q.r = static_cast<std::uint8_t>(in.take(1, "a colour"));
        q.g = static_cast<std::uint8_t>(in.take(1, "a colour"));
        q.b = static_cast<std::uint8_t>(in.take(1, "a colour"));
        squares.push_back(q);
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
