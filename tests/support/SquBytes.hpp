#pragma once

// SQU files built byte by byte, for the tests and benchmarks of both SQU
// readers, the scene and show fixtures and the fuzz seeds. Bytes are kept
// in a std::string so pieces concatenate.

#include "facts/CanvasShape.hpp"
#include "facts/SquFormat.hpp"

#include <cstdint>
#include <fstream>
#include <string>

namespace squbytes {

// Lowest `count` bytes of `value`, least significant first.
inline std::string littleEndian(std::uint64_t value, int count)
{
    std::string bytes;
    for (int i = 0; i < count; ++i)
        bytes += static_cast<char>((value >> (8 * i)) & 0xFFu);
    return bytes;
}

// Magic, canvas size, count and flags, then the shared rotation and size
// when the flags' low bits ask for them.
inline std::string header(std::uint32_t count, std::uint32_t flags, std::uint16_t sharedRotation = 0,
                          std::uint16_t sharedSize = 0)
{
    std::string bytes = std::string(SquFormat::magic.begin(), SquFormat::magic.end()) +
                        littleEndian(Canvas::widthUnits, 2) + littleEndian(Canvas::heightUnits, 2) +
                        littleEndian(count, 4) + littleEndian(flags, 4);
    if ((flags & SquFormat::sharedRotationFlag) != 0)
        bytes += littleEndian(sharedRotation, SquFormat::sharedValueBytes);
    if ((flags & SquFormat::sharedSizeFlag) != 0)
        bytes += littleEndian(sharedSize, SquFormat::sharedValueBytes);
    return bytes;
}

inline std::string rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    return std::string{static_cast<char>(r), static_cast<char>(g), static_cast<char>(b)};
}

// A record of `layout` holding what of `geometry` the layout stores.
inline std::string record(SquFormat::Layout layout, const SquFormat::Geometry& geometry, const std::string& colour)
{
    return littleEndian(SquFormat::pack(layout, geometry), static_cast<int>(SquFormat::blockLayout(layout).bytes)) +
           colour;
}

// Flags-0 record: size, rotation, x and y, colour.
inline std::string fullRecord(int size, int rotation, int x, int y, const std::string& colour)
{
    return record(SquFormat::Layout::Full,
                  {static_cast<std::uint32_t>(size), static_cast<std::uint32_t>(rotation), x, y}, colour);
}

// Flags-1 or flags-2 record: the size or the rotation, x and y (both
// layouts put the value in the same bits).
inline std::string twelveBitRecord(int value, int x, int y, const std::string& colour)
{
    return record(SquFormat::Layout::SharedRotation, {static_cast<std::uint32_t>(value), 0, x, y}, colour);
}

// Record of a file with both low flag bits set: x and y.
inline std::string sharedRecord(int x, int y, const std::string& colour)
{
    return record(SquFormat::Layout::SharedBoth, {0, 0, x, y}, colour);
}

inline bool writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream file(path, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

} // namespace squbytes
