/*
 * Turns a stream of square records into drawable data in one of two forms: six vertices per
 * square, or a transformable and a colour per square. Both forms start at decode, which adapts the
 * SFML stream for the record decoder and reports a failure by name. The vertex form builds a
 * matrix for each record and fills the array from its far end. In both loaders, squares from an
 * incomplete picture are still delivered, but the returned value is true just for a complete one.
 */
#include "scenes/SquReader.hpp"

#include "facts/SquFormat.hpp"

#include <SFML/System/Err.hpp>

#include <array>
#include <cmath>
#include <optional>
#include <ostream>
#include <string>

namespace {

// With 512 steps this is 0.703125, or 45/64, which a float holds exactly.
constexpr float degreesPerField = 360.f / static_cast<float>(SquFormat::rotationSteps);
constexpr float radiansPerDegree = 0.017453292f;
constexpr std::size_t verticesPerSquare = 6;

// An SFML stream as the decoder's source of bytes.
class StreamBytes : public SquByteSource {
public:
    explicit StreamBytes(sf::InputStream& stream) : m_stream(stream) {}

    std::size_t read(std::uint8_t* destination, std::size_t count) override
    {
        // A failed read counts as zero bytes, so the decoder sees it just like the end of the
        // stream.
        return m_stream.read(destination, count).value_or(0);
    }

    std::uint64_t bytesLeft() override
    {
        const std::optional<std::size_t> size = m_stream.getSize();
        const std::optional<std::size_t> at = m_stream.tell();
        // An unknown size or position counts as nothing left. Testing for a position past the end
        // keeps the unsigned subtraction below from wrapping to a huge count.
        if (!size || !at || *size < *at)
            return 0;
        return *size - *at;
    }

private:
    sf::InputStream& m_stream;
};

// Decodes the picture in `stream` into `squares`; anything short of a
// whole picture is one line on sf::err() naming it.
SquReadResult decode(sf::InputStream& stream, std::vector<SquRecord>& squares, std::string_view name)
{
    StreamBytes source(stream);
    std::string why;
    const SquReadResult result = decodeSquRecords(source, squares, why);
    if (result != SquReadResult::Complete)
        sf::err() << name << ' ' << why << '.' << std::endl;
    return result;
}

sf::Vector2f centreOf(const SquRecord& square)
{
    return {static_cast<float>(square.geometry.x), static_cast<float>(square.geometry.y)};
}

DDD::Color3D colourOf(const SquRecord& square)
{
    // The alpha left out here defaults to 255, and the nearest-square-wins drawing order depends
    // on squares being opaque.
    return DDD::Color3D(sf::Color(square.red, square.green, square.blue));
}

// The square's transform as the format defines it, with the angle computed
// in single precision exactly as written: (360 - R * 360 / 512) degrees.
sf::Transform transformOf(const SquRecord& square)
{
    // The angle is not wrapped into one turn: field 0 gives 360 degrees and field 128 gives 270.
    const float radians = (360.f - static_cast<float>(square.geometry.rotation) * degreesPerField) * radiansPerDegree;
    const float size = static_cast<float>(square.geometry.size);
    const float c = std::cos(radians) * size;
    const float s = std::sin(radians) * size;
    const sf::Vector2f centre = centreOf(square);
    return sf::Transform(c, -s, centre.x, s, c, centre.y, 0.f, 0.f, 1.f);
}

} // namespace

float squRotationDegrees(std::uint32_t field)
{
    // Exact in single precision for every 16-bit field: R * 45 / 64 needs at
    // most 22 significant bits.
    float degrees = std::fmod(360.f - static_cast<float>(field) * degreesPerField, 360.f);
    // fmod keeps the sign of its first argument. Field 600 gives 360 - 421.875 = -61.875, which
    // becomes 298.125 here.
    if (degrees < 0.f)
        degrees += 360.f;
    return degrees < 360.f ? degrees : 0.f;
}

void writeSquareVertices(DDD::Vertex3D* picture, std::size_t index, std::size_t count, const sf::Transform& transform,
                         const DDD::Color3D& colour)
{
    static const std::array<sf::Vector2f, 4> corners{{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}};
    static constexpr std::array<int, verticesPerSquare> order{0, 1, 2, 3, 0, 2};
    // Evenly spaced from near 1 (the first square) to near -1 (the last):
    // at the most squares a picture keeps, neighbours still lie about 256
    // steps apart in the show's 24-bit depth buffer.
    const float depth = static_cast<float>(1.0 - 2.0 * static_cast<double>(index + 1) / static_cast<double>(count + 1));
    // Slots run against file order. Of three squares, the first gets depth 0.5 and vertices 12 to
    // 17, the last depth -0.5 and vertices 0 to 5. The index must be below the count, or this
    // unsigned subtraction wraps.
    DDD::Vertex3D* destination = picture + (count - 1 - index) * verticesPerSquare;
    std::array<sf::Vector2f, 4> points;
    // Each corner is transformed once, so both triangles share identical points along their common
    // diagonal.
    for (std::size_t i = 0; i < corners.size(); ++i)
        points[i] = transform.transformPoint(corners[i]);
    for (std::size_t i = 0; i < order.size(); ++i) {
        const sf::Vector2f p = points[order[i]];
        destination[i] = DDD::Vertex3D({p.x, p.y, depth}, colour, {0.f, 0.f});
    }
}

SquReadResult readSquVertices(sf::InputStream& stream, std::vector<DDD::Vertex3D>& vertices, std::string_view name)
{
    std::vector<SquRecord> squares;
    const SquReadResult result = decode(stream, squares, name);
    if (result == SquReadResult::Rejected)
        return result;
    // The array gets its full size first because the squares are written from the back, each into
    // its own six slots.
    vertices.assign(squares.size() * verticesPerSquare, DDD::Vertex3D());
    for (std::size_t k = 0; k < squares.size(); ++k)
        writeSquareVertices(vertices.data(), k, squares.size(), transformOf(squares[k]), colourOf(squares[k]));
    return result;
}

bool loadSquVertices(DDD::VertexBuffer3D<DDD::Vertex3D>& vertices, sf::InputStream& stream, std::string_view name)
{
    const SquReadResult result = readSquVertices(stream, vertices.vertices, name);
    // An incomplete picture is uploaded too, although the function then returns false.
    if (result != SquReadResult::Rejected)
        vertices.update();
    return result == SquReadResult::Complete;
}

bool loadSquTransformables(sf::InputStream& stream, std::vector<sf::Transformable>& transformables,
                           std::vector<DDD::Color3D>& colours, std::string_view name)
{
    std::vector<SquRecord> squares;
    const SquReadResult result = decode(stream, squares, name);
    transformables.reserve(transformables.size() + squares.size());
    colours.reserve(colours.size() + squares.size());
    // The result is not tested before this loop, so appending nothing for a rejected picture
    // depends on the decoder leaving no squares behind.
    for (const SquRecord& square : squares) {
        const float size = static_cast<float>(square.geometry.size);
        sf::Transformable transformable;
        transformable.setPosition(centreOf(square));
        transformable.setRotation(sf::degrees(squRotationDegrees(square.geometry.rotation)));
        transformable.setScale({size, size});
        transformables.push_back(transformable);
        colours.push_back(colourOf(square));
    }
    return result == SquReadResult::Complete;
}
