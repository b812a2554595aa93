// Feeds arbitrary bytes to the SQU decoder and to both of the show's
// readers built on it, from a stream that knows its size and from one that
// does not, and stops at the first broken promise: never more squares than
// the bytes or the limit allow, a reason for every damaged input and none
// for a whole one, six vertices per square, the readers agreeing with the
// decoder on the squares, angles inside one turn.

#include "facts/SquDecoder.hpp"
#include "scenes/SquReader.hpp"

#include <SFML/System/Err.hpp>
#include <SFML/System/MemoryInputStream.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr std::size_t smallestRecord = 3;

// The same bytes from a stream that cannot tell its size.
class UnsizedStream : public sf::InputStream {
public:
    UnsizedStream(const std::uint8_t* data, std::size_t size) : m_memory(data, size) {}
    std::optional<std::size_t> read(void* data, std::size_t size) override { return m_memory.read(data, size); }
    std::optional<std::size_t> seek(std::size_t position) override { return m_memory.seek(position); }
    std::optional<std::size_t> tell() override { return m_memory.tell(); }
    std::optional<std::size_t> getSize() override { return std::nullopt; }

private:
    sf::MemoryInputStream m_memory;
};

void require(bool promise)
{
    if (!promise)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Every damaged input is reported; millions of reports help nobody here.
    sf::err().rdbuf(nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    SquMemoryBytes bytes(data, size);
    std::vector<SquRecord> records;
    std::string why;
    const SquReadResult decoded = decodeSquRecords(bytes, records, why);
    require(records.size() <= size / smallestRecord && records.size() <= maxSquSquares);
    require(why.empty() == (decoded == SquReadResult::Complete));
    require(decoded != SquReadResult::Rejected || records.empty());

    sf::MemoryInputStream sized(data, size);
    std::vector<DDD::Vertex3D> vertices;
    const SquReadResult result = readSquVertices(sized, vertices, "fuzz input");
    const std::size_t squares = vertices.size() / 6;
    require(result == decoded && vertices.size() == records.size() * 6);

    UnsizedStream unsized(data, size);
    std::vector<DDD::Vertex3D> grown;
    require(readSquVertices(unsized, grown, "fuzz input") == result && grown.size() == vertices.size());

    sf::MemoryInputStream again(data, size);
    std::vector<sf::Transformable> transformables;
    std::vector<DDD::Color3D> colours;
    const bool whole = loadSquTransformables(again, transformables, colours, "fuzz input");
    require(whole == (result == SquReadResult::Complete));
    require(transformables.size() == squares && colours.size() == squares);
    // The vertices hold the picture last square first, each square nearer
    // than the one before it, all within the canvas's depth range.
    float behind = 1.f;
    for (std::size_t k = 0; k < squares; ++k) {
        const DDD::Vertex3D& first = vertices[(squares - 1 - k) * 6];
        require(first.position.z < behind && first.position.z > -1.f);
        behind = first.position.z;
        require(transformables[k].getRotation() == sf::degrees(squRotationDegrees(records[k].geometry.rotation)));
        require(colours[k].r == first.color.r && colours[k].a == 1.f);
        require(transformables[k].getScale().x == static_cast<float>(records[k].geometry.size));
    }
    return 0;
}
