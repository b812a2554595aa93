/*
 * Builds a whole icon file in memory and then writes it in one go. The pictures are checked and
 * turned into bitmaps before the directory is written, because each directory entry comes ahead of
 * the pixels yet must give its bitmap's length and position. Numbers go out low byte first through
 * the put helpers, so the bytes do not depend on the machine's own byte order.
 */
#include "common/IconFile.hpp"

#include "common/BinaryFile.hpp"

#include <stdexcept>

namespace tools {

namespace {

// Offsets are computed from these sizes, so they must equal what the put calls write: 2+2+2 for
// the file header, 4+2+2+4+4 for an entry.
constexpr std::size_t fileHeaderBytes = 6;
constexpr std::size_t entryBytes = 16;
constexpr std::size_t bitmapHeaderBytes = 40;

void put16(std::vector<std::uint8_t>& out, unsigned value)
{
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    put16(out, value & 0xffffu);
    put16(out, value >> 16);
}

// Mask rows are padded to whole 32-bit words.
std::size_t maskRowBytes(int side)
{
    // A side of 48 needs 6 bytes of bits but gives (48 + 31) / 32 * 4 = 8.
    return static_cast<std::size_t>((side + 31) / 32 * 4);
}

// Reads only the width and uses it for both axes, so the picture must be square; iconBytes()
// checks that before calling.
std::vector<std::uint8_t> bitmap(const Raster& picture)
{
    const int side = picture.width();
    std::vector<std::uint8_t> out;
    // The header gives twice the height: the colours and the mask.
    put32(out, bitmapHeaderBytes);
    put32(out, static_cast<std::uint32_t>(side));
    put32(out, static_cast<std::uint32_t>(2 * side));
    put16(out, 1);  // planes
    put16(out, 32); // bits per pixel
    put32(out, 0);  // no compression
    const std::size_t colourBytes = static_cast<std::size_t>(side) * static_cast<std::size_t>(side) * 4;
    put32(out, static_cast<std::uint32_t>(colourBytes + maskRowBytes(side) * static_cast<std::size_t>(side)));
    for (int i = 0; i < 4; ++i)
        put32(out, 0); // resolution and palette: unused
    for (int y = side - 1; y >= 0; --y) {
        for (int x = 0; x < side; ++x) {
            const Rgba& p = picture.at(x, y);
            out.insert(out.end(), {toByte(p.b), toByte(p.g), toByte(p.r), toByte(p.a)});
        }
    }
    // The leftmost pixel is a byte's highest bit: x = 10 sets 0x20 in byte 1. Testing the rounded
    // alpha keeps the mask in step with the alpha byte written above.
    for (int y = side - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(maskRowBytes(side), 0);
        for (int x = 0; x < side; ++x)
            if (toByte(picture.at(x, y).a) == 0)
                row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80u >> (x % 8));
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

} // namespace

std::vector<std::uint8_t> iconBytes(const std::vector<Raster>& pictures)
{
    std::vector<std::vector<std::uint8_t>> images;
    for (const Raster& picture : pictures) {
        if (picture.width() != picture.height() || picture.width() < 1 || picture.width() > 256)
            throw std::invalid_argument("an icon's pictures are squares of 1 to 256 pixels a side");
        images.push_back(bitmap(picture));
    }
    std::vector<std::uint8_t> out;
    put16(out, 0);
    put16(out, 1); // an icon, not a cursor
    put16(out, static_cast<unsigned>(pictures.size()));
    // Bitmaps follow the directory in the same order. With three pictures the first starts at 6 +
    // 3 * 16 = 54; if its side is 16 it takes 40 + 1024 + 64 bytes, so the second starts at 1182.
    std::size_t offset = fileHeaderBytes + entryBytes * pictures.size();
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        // A side of 256 is written as 0.
        const auto side = static_cast<std::uint8_t>(pictures[i].width() % 256);
        out.insert(out.end(), {side, side, 0, 0});
        put16(out, 1);  // planes
        put16(out, 32); // bits per pixel
        put32(out, static_cast<std::uint32_t>(images[i].size()));
        put32(out, static_cast<std::uint32_t>(offset));
        offset += images[i].size();
    }
    for (const std::vector<std::uint8_t>& image : images)
        out.insert(out.end(), image.begin(), image.end());
    return out;
}

void saveIcon(const std::vector<Raster>& pictures, const std::string& path)
{
    writeBinaryFile(path, iconBytes(pictures));
}

} // namespace tools
