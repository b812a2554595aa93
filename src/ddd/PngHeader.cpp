/*
 * Reads a PNG's size from its first 24 bytes and checks it against a limit before decoding. The
 * file reader hands whatever bytes it got to the byte parser, which alone decides whether they
 * begin a PNG.
 */
#include "ddd/PngHeader.hpp"

#include "ddd/FileInput.hpp"

#include <SFML/System/Err.hpp>

#include <array>
#include <fstream>
#include <ostream>

namespace DDD {

namespace {

constexpr std::array<std::uint8_t, 8> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::uint32_t ihdrLength = 13;

// PNG stores integers with the high byte first: 00 00 05 56 gives 5 * 256 + 86 = 1366.
std::uint32_t bigEndian(const std::uint8_t* bytes)
{
    return static_cast<std::uint32_t>(bytes[0]) << 24 | static_cast<std::uint32_t>(bytes[1]) << 16 |
           static_cast<std::uint32_t>(bytes[2]) << 8 | static_cast<std::uint32_t>(bytes[3]);
}

} // namespace

std::optional<sf::Vector2u> readPngSize(const std::uint8_t* bytes, std::size_t count)
{
    if (count < pngHeaderBytes)
        return std::nullopt;
    for (std::size_t i = 0; i < signature.size(); ++i)
        if (bytes[i] != signature[i])
            return std::nullopt;
    // The chunk length is at offset 8, its type at 12, the width at 16 and the height at 20.
    if (bigEndian(bytes + 8) != ihdrLength || bytes[12] != 'I' || bytes[13] != 'H' || bytes[14] != 'D' ||
        bytes[15] != 'R')
        return std::nullopt;
    return sf::Vector2u(bigEndian(bytes + 16), bigEndian(bytes + 20));
}

std::optional<sf::Vector2u> readPngFileSize(const std::filesystem::path& path)
{
    std::array<std::uint8_t, pngHeaderBytes> header{};
    std::ifstream file(path, std::ios::binary);
    file.read(reinterpret_cast<char*>(header.data()), static_cast<std::streamsize>(header.size()));
    // A file that did not open or is too short gives a count below 24, which the parser turns into
    // nothing.
    return readPngSize(header.data(), static_cast<std::size_t>(file.gcount()));
}

bool fitsLimit(sf::Vector2u size, PictureLimit limit)
{
    // The product is taken in 64 bits: 65536 x 65536 would wrap to 0 in 32 bits and pass.
    return size.x <= limit.side && size.y <= limit.side &&
           static_cast<std::uint64_t>(size.x) * size.y <= static_cast<std::uint64_t>(limit.pixels);
}

void reportOversized(const std::string& path, sf::Vector2u size, PictureLimit limit, const char* consequence)
{
    sf::err() << path << " is " << size.x << " x " << size.y << " pixels, more than ";
    // The side limit is named first, even when the pixel total is exceeded too.
    if (size.x > limit.side || size.y > limit.side)
        sf::err() << "the " << limit.side << " pixels a side";
    else
        sf::err() << "the " << limit.pixels << " pixels";
    sf::err() << " it may have; " << consequence << "." << std::endl;
}

bool pngWithinLimit(const std::filesystem::path& path, PictureLimit limit, const char* consequence)
{
    const std::optional<sf::Vector2u> size = readPngFileSize(path);
    if (!size || fitsLimit(*size, limit))
        return true;
    reportOversized(pathText(path), *size, limit, consequence);
    return false;
}

} // namespace DDD
