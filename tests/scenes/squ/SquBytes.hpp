#pragma once

// SQU files built byte by byte, for the reader tests, the scene fixtures
// and the fuzz seeds. Bytes are kept in a std::string so pieces concatenate.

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

// Magic, two header values, count and flags, then the shared rotation and
// size when the flags' low bits ask for them.
inline std::string header(std::uint32_t count, std::uint32_t flags, std::uint16_t sharedRotation = 0,
                          std::uint16_t sharedSize = 0)
{
    std::string bytes =
        "SQU002" + littleEndian(1920, 2) + littleEndian(1080, 2) + littleEndian(count, 4) + littleEndian(flags, 4);
    if ((flags & 1u) != 0)
        bytes += littleEndian(sharedRotation, 2);
    if ((flags & 2u) != 0)
        bytes += littleEndian(sharedSize, 2);
    return bytes;
}

inline std::string rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    return std::string{static_cast<char>(r), static_cast<char>(g), static_cast<char>(b)};
}

// Field value of a canvas coordinate: fields carry the coordinate + 8192.
inline std::uint64_t field(int coordinate)
{
    return static_cast<std::uint64_t>(coordinate + 8192);
}

// Flags-0 record: 11-bit size, 9-bit rotation, 14-bit x and y, colour.
inline std::string fullRecord(int size, int rotation, int x, int y, std::string colour)
{
    const std::uint64_t v =
        static_cast<std::uint64_t>(size) | static_cast<std::uint64_t>(rotation) << 11 | field(x) << 20 | field(y) << 34;
    return littleEndian(v, 6) + colour;
}

// Flags-1 or flags-2 record: the 12-bit size or rotation, 14-bit x and y.
inline std::string twelveBitRecord(int value, int x, int y, std::string colour)
{
    const std::uint64_t v = static_cast<std::uint64_t>(value) | field(x) << 12 | field(y) << 26;
    return littleEndian(v, 5) + colour;
}

// Record of a file with both low flag bits set: 16-bit x and y.
inline std::string sharedRecord(int x, int y, std::string colour)
{
    return littleEndian(field(x) | field(y) << 16, 4) + colour;
}

inline bool writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream file(path, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

} // namespace squbytes
