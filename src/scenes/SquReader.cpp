#include "scenes/SquReader.hpp"

#include "facts/SquFormat.hpp"

#include <SFML/System/Err.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <ostream>

namespace {

using SquFormat::Layout;

constexpr float degreesPerField = 360.f / static_cast<float>(SquFormat::rotationSteps);
constexpr float radiansPerDegree = 0.017453292f;
constexpr std::size_t verticesPerSquare = 6;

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
        std::array<std::uint8_t, SquFormat::fixedHeaderBytes> fixed{};
        const std::size_t magicBytes = SquFormat::magic.size();
        if (!readExact(m_stream, fixed.data(), magicBytes) || !SquFormat::isMagic(fixed.data())) {
            sf::err() << m_name << " is not an SQU002 square picture; it was not read." << std::endl;
            return false;
        }
        // The canvas size, which the show has no use for, the count and the flags.
        if (!readExact(m_stream, fixed.data() + magicBytes, fixed.size() - magicBytes)) {
            reportCutHeader();
            return false;
        }
        m_claimed = static_cast<std::uint32_t>(SquFormat::littleEndian(&fixed[SquFormat::countOffset], 4));
        const auto flags = static_cast<std::uint32_t>(SquFormat::littleEndian(&fixed[SquFormat::flagsOffset], 4));
        m_layout = SquFormat::layoutOf(flags);
        if ((flags & SquFormat::sharedRotationFlag) != 0 && !readShared(m_sharedRotation))
            return false;
        if ((flags & SquFormat::sharedSizeFlag) != 0 && !readShared(m_sharedSize))
            return false;
        m_recordLength = SquFormat::recordBytes(m_layout);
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
        std::array<std::uint8_t, SquFormat::longestBlockBytes + SquFormat::colourBytes> record{};
        if (!readExact(m_stream, record.data(), m_recordLength))
            return false;
        const std::size_t blockBytes = m_recordLength - SquFormat::colourBytes;
        m_geometry = SquFormat::unpack(m_layout, SquFormat::littleEndian(record.data(), blockBytes), m_sharedSize,
                                       m_sharedRotation, m_geometry);
        const std::uint8_t* rgb = record.data() + blockBytes;
        square.centre = {static_cast<float>(m_geometry.x), static_cast<float>(m_geometry.y)};
        square.size = static_cast<float>(m_geometry.size);
        square.rotationField = m_geometry.rotation;
        square.colour = DDD::Color3D(sf::Color(rgb[0], rgb[1], rgb[2]));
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

    // Reads one of the header's shared values; reports a header cut short.
    bool readShared(std::uint32_t& value)
    {
        std::array<std::uint8_t, SquFormat::sharedValueBytes> bytes{};
        if (!readExact(m_stream, bytes.data(), bytes.size())) {
            reportCutHeader();
            return false;
        }
        value = static_cast<std::uint32_t>(SquFormat::littleEndian(bytes.data(), bytes.size()));
        return true;
    }

    sf::InputStream& m_stream;
    std::string_view m_name;
    Layout m_layout = Layout::ColourOnly;
    std::size_t m_recordLength = SquFormat::colourBytes;
    std::uint32_t m_sharedRotation = 0;
    std::uint32_t m_sharedSize = 0;
    std::uint32_t m_claimed = 0;
    std::uint32_t m_wanted = 0;
    std::uint32_t m_read = 0;
    // The square before, which colour-only records repeat: centre (0, 0),
    // size 0 and rotation field 0 before the first.
    SquFormat::Geometry m_geometry;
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
