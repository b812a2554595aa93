#pragma once

// The layout of SQU square pictures ("SQU002"), written once for the one
// decoder (facts/SquDecoder) and the tools' writer (tools/squares/Squ)
// alike: no GL, no SFML, no reading or writing, only where the bytes and
// bits go.
//
// A file is a little-endian header followed by N records:
//   magic "SQU002", canvas width (u16), canvas height (u16), N (u32),
//   flags (u32), then the shared rotation (u16) if the flags hold
//   sharedRotationFlag and the shared size (u16) if they hold sharedSizeFlag.
// A record is a geometry block, whose layout the flags choose, then red,
// green and blue bytes. The block's bit fields hold a square's side length,
// its rotation field R (the square is turned by 360 - R * 360 / 512
// degrees) and its centre, each coordinate plus coordinateBias.

#include <array>
#include <cstddef>
#include <cstdint>

namespace SquFormat {

constexpr std::array<char, 6> magic{'S', 'Q', 'U', '0', '0', '2'};
// Magic, canvas width and height, count and flags.
constexpr std::size_t fixedHeaderBytes = 18;
// Where the count and the flags start in the header.
constexpr std::size_t countOffset = 10;
constexpr std::size_t flagsOffset = 14;
constexpr std::uint32_t sharedRotationFlag = 1;
constexpr std::uint32_t sharedSizeFlag = 2;
// Bytes of the shared rotation and of the shared size.
constexpr std::size_t sharedValueBytes = 2;
constexpr std::size_t colourBytes = 3;
constexpr std::size_t longestBlockBytes = 6;

// A coordinate c is stored as the field value c + coordinateBias.
constexpr int coordinateBias = 8192;
// Rotation fields per full turn.
constexpr int rotationSteps = 512;

// Geometry block layouts; the flags pick one.
enum class Layout {
    Full,           // flags 0: size, rotation, x, y in 6 bytes
    SharedRotation, // flags 1: size, x, y in 5 bytes; the header's rotation
    SharedSize,     // flags 2: rotation, x, y in 5 bytes; the header's size
    SharedBoth,     // both low bits set: x, y in 4 bytes; the header's size and rotation
    ColourOnly,     // anything else: no block, each square repeats the one before
};

constexpr Layout layoutOf(std::uint32_t flags)
{
    if ((flags & (sharedRotationFlag | sharedSizeFlag)) == (sharedRotationFlag | sharedSizeFlag))
        return Layout::SharedBoth;
    switch (flags) {
    case 0: return Layout::Full;
    case sharedRotationFlag: return Layout::SharedRotation;
    case sharedSizeFlag: return Layout::SharedSize;
    default: return Layout::ColourOnly;
    }
}

// Bits [first, first + width) of a block, least significant bit first; a
// width of 0 is a value the layout does not store.
struct Field {
    int first = 0;
    int width = 0;

    constexpr bool isStored() const { return width > 0; }
    constexpr std::uint32_t largest() const { return width > 0 ? (std::uint32_t{1} << width) - 1u : 0u; }
    constexpr std::uint32_t read(std::uint64_t block) const
    {
        return static_cast<std::uint32_t>((block >> first) & largest());
    }
    // `value` placed in the field, cut to its width.
    constexpr std::uint64_t place(std::uint32_t value) const
    {
        return static_cast<std::uint64_t>(value & largest()) << first;
    }
};

struct BlockLayout {
    std::size_t bytes = 0;
    Field size;
    Field rotation;
    Field x;
    Field y;
};

constexpr BlockLayout blockLayout(Layout layout)
{
    switch (layout) {
    case Layout::Full: return {6, {0, 11}, {11, 9}, {20, 14}, {34, 14}};
    case Layout::SharedRotation: return {5, {0, 12}, {}, {12, 14}, {26, 14}};
    case Layout::SharedSize: return {5, {}, {0, 12}, {12, 14}, {26, 14}};
    case Layout::SharedBoth: return {4, {}, {}, {0, 16}, {16, 16}};
    case Layout::ColourOnly: break;
    }
    return {};
}

constexpr std::size_t recordBytes(Layout layout)
{
    return blockLayout(layout).bytes + colourBytes;
}

// A square's geometry as the format holds it: side length and rotation
// field as stored, centre in canvas coordinates.
struct Geometry {
    std::uint32_t size = 0;
    std::uint32_t rotation = 0;
    int x = 0;
    int y = 0;
};

// The geometry a record's block gives: stored values from `block`, the
// others from the header's shared size and rotation. A colour-only record
// gives `before`, the square before it.
constexpr Geometry unpack(Layout layout, std::uint64_t block, std::uint32_t sharedSize, std::uint32_t sharedRotation,
                          const Geometry& before)
{
    if (layout == Layout::ColourOnly)
        return before;
    const BlockLayout fields = blockLayout(layout);
    Geometry geometry;
    geometry.size = fields.size.isStored() ? fields.size.read(block) : sharedSize;
    geometry.rotation = fields.rotation.isStored() ? fields.rotation.read(block) : sharedRotation;
    geometry.x = static_cast<int>(fields.x.read(block)) - coordinateBias;
    geometry.y = static_cast<int>(fields.y.read(block)) - coordinateBias;
    return geometry;
}

// Whether the layout can store `geometry`'s own values (shared ones are the
// header's business).
constexpr bool fits(Layout layout, const Geometry& geometry)
{
    const BlockLayout fields = blockLayout(layout);
    const auto fitsField = [](const Field& field, long long value) {
        return !field.isStored() || (value >= 0 && value <= static_cast<long long>(field.largest()));
    };
    return fitsField(fields.size, geometry.size) && fitsField(fields.rotation, geometry.rotation) &&
           fitsField(fields.x, static_cast<long long>(geometry.x) + coordinateBias) &&
           fitsField(fields.y, static_cast<long long>(geometry.y) + coordinateBias);
}

// The block of a record holding `geometry`, which must fit the layout; its
// low blockLayout(layout).bytes bytes go into the file, least significant
// first.
constexpr std::uint64_t pack(Layout layout, const Geometry& geometry)
{
    const BlockLayout fields = blockLayout(layout);
    std::uint64_t block = 0;
    if (fields.size.isStored())
        block |= fields.size.place(geometry.size);
    if (fields.rotation.isStored())
        block |= fields.rotation.place(geometry.rotation);
    if (fields.x.isStored())
        block |= fields.x.place(static_cast<std::uint32_t>(geometry.x + coordinateBias));
    if (fields.y.isStored())
        block |= fields.y.place(static_cast<std::uint32_t>(geometry.y + coordinateBias));
    return block;
}

// Whether the magic.size() bytes at `bytes` are the magic.
constexpr bool isMagic(const std::uint8_t* bytes)
{
    for (std::size_t i = 0; i < magic.size(); ++i)
        if (bytes[i] != static_cast<std::uint8_t>(magic[i]))
            return false;
    return true;
}

// The unsigned number in `count` bytes at `bytes`, least significant first.
constexpr std::uint64_t littleEndian(const std::uint8_t* bytes, std::size_t count)
{
    std::uint64_t value = 0;
    for (std::size_t i = count; i-- > 0;)
        value = (value << 8) | bytes[i];
    return value;
}

} // namespace SquFormat
