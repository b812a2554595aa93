#include "scenes/SquReader.hpp"

#include <SFML/System/Err.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <ostream>

namespace {

constexpr char magic[6] = {'S', 'Q', 'U', '0', '0', '2'};
constexpr float coordinateBias = 8192.f;
constexpr float degreesPerField = 0.001953125f * 360.f; // 360 / 512
constexpr float radiansPerDegree = 0.017453292f;
constexpr std::size_t colourBytes = 3;
constexpr std::size_t longestBlock = 6;
constexpr std::size_t verticesPerSquare = 6;

// Geometry block layouts; the flags pick one.
enum class Layout {
    Full,           // flags 0: size, rotation, x, y in 6 bytes
    SharedRotation, // flags 1: size, x, y in 5 bytes
    SharedSize,     // flags 2: rotation, x, y in 5 bytes
    SharedBoth,     // both low bits set: x, y in 4 bytes
    ColourOnly,     // anything else: each square repeats the one before
};

Layout layoutOf(std::uint32_t flags)
{
    if ((flags & 3u) == 3u)
        return Layout::SharedBoth;
    switch (flags) {
    case 0: return Layout::Full;
    case 1: return Layout::SharedRotation;
    case 2: return Layout::SharedSize;
    default: return Layout::ColourOnly;
    }
}

std::size_t blockLength(Layout layout)
{
    switch (layout) {
    case Layout::Full: return longestBlock;
    case Layout::SharedRotation:
    case Layout::SharedSize: return 5;
    case Layout::SharedBoth: return 4;
    case Layout::ColourOnly: break;
    }
    return 0;
}

// Bits [first, first + count) of v.
std::uint32_t bits(std::uint64_t v, int first, int count)
{
    return static_cast<std::uint32_t>((v >> first) & ((std::uint64_t{1} << count) - 1));
}

std::uint64_t littleEndian(const std::uint8_t* bytes, std::size_t count)
{
    std::uint64_t value = 0;
    for (std::size_t i = count; i-- > 0;)
        value = (value << 8) | bytes[i];
    return value;
}

// Reads exactly `count` bytes unless the data ends first; short reads of a
// stream that has more to give are continued.
bool readExact(sf::InputStream& stream, std::uint8_t* destination, std::size_t count)
{
    std::size_t done = 0;
    while (done < count) {
        const sf::Int64 got = stream.read(destination + done, static_cast<sf::Int64>(count - done));
        if (got <= 0)
            return false;
        done += static_cast<std::size_t>(got);
    }
    return true;
}

// One decoded square, in the units of the canvas.
struct Square {
    sf::Vector2f centre;
    float size = 0.f;
    std::uint32_t rotationField = 0;
    DDD::Color3D colour;
};

// Walks the header and records of one file, checking every count against
// the data before anything is sized from it.
class SquDecoder {
public:
    SquDecoder(sf::InputStream& stream, std::string_view name) : m_stream(stream), m_name(name) {}

    // Reads and checks the header; reports and returns false when the file
    // is not a picture or is cut short inside its header.
    bool readHeader()
    {
        std::array<std::uint8_t, 6> start{};
        if (!readExact(m_stream, start.data(), start.size()) || std::memcmp(start.data(), magic, start.size()) != 0) {
            sf::err() << m_name << " is not an SQU002 square picture; it was not read." << std::endl;
            return false;
        }
        // Two header values the show has no use for, the count and the flags.
        std::array<std::uint8_t, 12> fixed{};
        if (!readExact(m_stream, fixed.data(), fixed.size())) {
            reportCutHeader();
            return false;
        }
        m_claimed = static_cast<std::uint32_t>(littleEndian(&fixed[4], 4));
        const auto flags = static_cast<std::uint32_t>(littleEndian(&fixed[8], 4));
        m_layout = layoutOf(flags);
        std::array<std::uint8_t, 2> shared{};
        if ((flags & 1u) != 0) {
            if (!readExact(m_stream, shared.data(), shared.size())) {
                reportCutHeader();
                return false;
            }
            m_sharedRotation = static_cast<std::uint32_t>(littleEndian(shared.data(), 2));
        }
        if ((flags & 2u) != 0) {
            if (!readExact(m_stream, shared.data(), shared.size())) {
                reportCutHeader();
                return false;
            }
            m_sharedSize = static_cast<float>(littleEndian(shared.data(), 2));
        }
        m_recordLength = blockLength(m_layout) + colourBytes;
        m_wanted = std::min(m_claimed, maxSquSquares);
        return true;
    }

    // Squares the data can hold, as far as the stream knows its size; what
    // to size lists by. 0 when the stream cannot tell.
    std::size_t squaresPresent() const
    {
        const sf::Int64 size = m_stream.getSize();
        const sf::Int64 at = m_stream.tell();
        if (size < 0 || at < 0 || size < at)
            return 0;
        const std::uint64_t fitting = static_cast<std::uint64_t>(size - at) / m_recordLength;
        return static_cast<std::size_t>(std::min<std::uint64_t>(fitting, m_wanted));
    }

    // Decodes the next square; false once the count, the limit or the data
    // is exhausted.
    bool next(Square& square)
    {
        if (m_read == m_wanted)
            return false;
        std::array<std::uint8_t, longestBlock + colourBytes> record{};
        if (!readExact(m_stream, record.data(), m_recordLength))
            return false;
        decodeGeometry(record.data());
        const std::uint8_t* rgb = record.data() + blockLength(m_layout);
        m_square.colour = DDD::Color3D(sf::Color(rgb[0], rgb[1], rgb[2]));
        square = m_square;
        ++m_read;
        return true;
    }

    // Reports a file that ended early or held more than a picture may keep.
    SquReadResult finish() const
    {
        if (m_read < m_wanted) {
            sf::err() << m_name << " ends after " << m_read << " of its " << m_claimed
                      << " squares; the squares read whole are kept." << std::endl;
            return SquReadResult::Partial;
        }
        if (m_claimed > m_wanted) {
            sf::err() << m_name << " claims " << m_claimed << " squares, more than the " << maxSquSquares
                      << " a picture may have; only the first " << m_wanted << " are used." << std::endl;
            return SquReadResult::Partial;
        }
        return SquReadResult::Complete;
    }

private:
    void reportCutHeader() const { sf::err() << m_name << " ends inside its header; it was not read." << std::endl; }

    void decodeGeometry(const std::uint8_t* block)
    {
        if (m_layout == Layout::ColourOnly)
            return;
        const std::uint64_t v = littleEndian(block, blockLength(m_layout));
        std::uint32_t x = 0;
        std::uint32_t y = 0;
        switch (m_layout) {
        case Layout::Full:
            m_square.size = static_cast<float>(bits(v, 0, 11));
            m_square.rotationField = bits(v, 11, 9);
            x = bits(v, 20, 14);
            y = bits(v, 34, 14);
            break;
        case Layout::SharedRotation:
            m_square.size = static_cast<float>(bits(v, 0, 12));
            m_square.rotationField = m_sharedRotation;
            x = bits(v, 12, 14);
            y = bits(v, 26, 14);
            break;
        case Layout::SharedSize:
            m_square.size = m_sharedSize;
            m_square.rotationField = bits(v, 0, 12);
            x = bits(v, 12, 14);
            y = bits(v, 26, 14);
            break;
        case Layout::SharedBoth:
            m_square.size = m_sharedSize;
            m_square.rotationField = m_sharedRotation;
            x = bits(v, 0, 16);
            y = bits(v, 16, 16);
            break;
        case Layout::ColourOnly: break;
        }
        m_square.centre = {static_cast<float>(x) - coordinateBias, static_cast<float>(y) - coordinateBias};
    }

    sf::InputStream& m_stream;
    std::string_view m_name;
    Layout m_layout = Layout::ColourOnly;
    std::size_t m_recordLength = colourBytes;
    std::uint32_t m_sharedRotation = 0;
    float m_sharedSize = 0.f;
    std::uint32_t m_claimed = 0;
    std::uint32_t m_wanted = 0;
    std::uint32_t m_read = 0;
    // The square before, which colour-only records repeat: centre (0, 0),
    // size 0 and rotation field 0 before the first.
    Square m_square;
};

// The square's transform as the format defines it, with the angle computed
// in single precision exactly as written: (360 - R * 360 / 512) degrees.
sf::Transform transformOf(const Square& square)
{
    const float radians = (360.f - static_cast<float>(square.rotationField) * degreesPerField) * radiansPerDegree;
    const float c = std::cos(radians) * square.size;
    const float s = std::sin(radians) * square.size;
    return sf::Transform(c, -s, square.centre.x, s, c, square.centre.y, 0.f, 0.f, 1.f);
}

} // namespace

float squRotationDegrees(std::uint32_t field)
{
    // Exact in single precision for every 16-bit field: R * 45 / 64 needs at
    // most 22 significant bits.
    float degrees = std::fmod(360.f - static_cast<float>(field) * degreesPerField, 360.f);
    if (degrees < 0.f)
        degrees += 360.f;
    return degrees < 360.f ? degrees : 0.f;
}

void writeSquareVertices(DDD::Vertex3D* destination, const sf::Transform& transform, const DDD::Color3D& colour)
{
    static const std::array<sf::Vector2f, 4> corners{{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}};
    static constexpr std::array<int, verticesPerSquare> order{0, 1, 2, 3, 0, 2};
    std::array<sf::Vector2f, 4> points;
    for (std::size_t i = 0; i < corners.size(); ++i)
        points[i] = transform.transformPoint(corners[i]);
    for (std::size_t i = 0; i < order.size(); ++i) {
        const sf::Vector2f p = points[order[i]];
        destination[i] = DDD::Vertex3D({p.x, p.y, 0.f}, colour, {0.f, 0.f});
    }
}

SquReadResult readSquVertices(sf::InputStream& stream, std::vector<DDD::Vertex3D>& vertices, std::string_view name)
{
    SquDecoder decoder(stream, name);
    if (!decoder.readHeader())
        return SquReadResult::Rejected;
    // Sized once from what the data can hold; a stream that cannot tell its
    // size grows the list as squares arrive.
    vertices.assign(decoder.squaresPresent() * verticesPerSquare, DDD::Vertex3D());
    std::size_t count = 0;
    Square square;
    while (decoder.next(square)) {
        if (vertices.size() < (count + 1) * verticesPerSquare)
            vertices.resize((count + 1) * verticesPerSquare);
        writeSquareVertices(&vertices[count * verticesPerSquare], transformOf(square), square.colour);
        ++count;
    }
    vertices.resize(count * verticesPerSquare);
    return decoder.finish();
}

bool loadSquVertices(DDD::VertexBuffer3D<DDD::Vertex3D>& vertices, sf::InputStream& stream, std::string_view name)
{
    const SquReadResult result = readSquVertices(stream, vertices.vertices, name);
    if (result != SquReadResult::Rejected)
        vertices.update();
    return result == SquReadResult::Complete;
}

bool loadSquTransformables(sf::InputStream& stream, std::vector<sf::Transformable>& transformables,
                           std::vector<DDD::Color3D>& colours, std::string_view name)
{
    SquDecoder decoder(stream, name);
    if (!decoder.readHeader())
        return false;
    const std::size_t present = decoder.squaresPresent();
    transformables.reserve(transformables.size() + present);
    colours.reserve(colours.size() + present);
    Square square;
    while (decoder.next(square)) {
        sf::Transformable transformable;
        transformable.setPosition(square.centre);
        transformable.setRotation(squRotationDegrees(square.rotationField));
        transformable.setScale(square.size, square.size);
        transformables.push_back(transformable);
        colours.push_back(square.colour);
    }
    return decoder.finish() == SquReadResult::Complete;
}
