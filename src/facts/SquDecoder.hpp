#pragma once

// The one decoder of SQU square pictures, for the show's readers
// (scenes/SquReader) and the content tools (tools/squares/Squ) alike: bytes
// in, plain square records out, laid out as SquFormat.hpp says. No GL, no
// SFML.
//
// The bytes come from disk and are not trusted. Nothing is sized from the
// header's count before the bytes of that many squares are there, a picture
// keeps at most maxSquSquares squares, and data that ends inside its
// records keeps the squares read whole.

#include "facts/SquFormat.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Most squares one picture may keep: far beyond the show's pictures (1500
// squares) and what the morph can redraw in a frame, and small enough that
// a file at the limit costs tens of megabytes.
constexpr std::uint32_t maxSquSquares = 1u << 16;

// Name used in messages when the caller gives none.
constexpr std::string_view unnamedSqu = "SQU data";

// How much of the data a decoding took.
enum class SquReadResult {
    Complete, // every square of the data
    Partial,  // the squares read whole before the data or the limit ended
    Rejected, // not an SQU picture, or its header is cut short: no square
};

// One square as the data holds it: its geometry (shared values filled in
// from the header) and its colour.
struct SquRecord {
    SquFormat::Geometry geometry;
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
};

// Where the decoder's bytes come from: a file, a stream, bytes in memory.
class SquByteSource {
public:
    virtual ~SquByteSource() = default;

    // Reads up to `count` bytes into `destination` and returns how many;
    // 0 once the data has ended or cannot be read.
    virtual std::size_t read(std::uint8_t* destination, std::size_t count) = 0;
    // Bytes still to come, as far as the source knows; 0 when it cannot
    // tell. Only sizes lists: the decoder believes the bytes it reads.
    virtual std::uint64_t bytesLeft() = 0;
};

// Bytes held in memory, read from the first; the memory must outlive it.
class SquMemoryBytes : public SquByteSource {
public:
    SquMemoryBytes(const std::uint8_t* bytes, std::size_t size) : m_bytes(bytes), m_size(size) {}

    std::size_t read(std::uint8_t* destination, std::size_t count) override;
    std::uint64_t bytesLeft() override { return m_size - m_at; }

private:
    const std::uint8_t* m_bytes;
    std::size_t m_size;
    std::size_t m_at = 0;
};

// Replaces `squares` with the squares `source` holds, in file order; none
// when the data is rejected. Anything but Complete sets `why` to what is
// wrong with the data and what was kept, in words that follow its name:
// "ends after 2 of its 3 squares; the squares read whole are kept".
SquReadResult decodeSquRecords(SquByteSource& source, std::vector<SquRecord>& squares, std::string& why);
