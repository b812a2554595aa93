/*
 * Tests how a PNG is judged by its first bytes, before any decoding: readPngSize takes the stated
 * size from the header, and fitsLimit and pngWithinLimit hold a size against a limit on the sides
 * and on the pixel count. The headers are built in memory, and most refused rows are a good header
 * cut short or changed in one byte, so that each fails for one reason.
 */
#include "ddd/PngHeader.hpp"
#include "support/ErrCapture.hpp"
#include "support/ResDirectory.hpp"
#include "support/RowName.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// PNG stores numbers with the highest byte first: 360 is 0x168 and becomes 0, 0, 1, 0x68.
std::vector<std::uint8_t> bigEndian(std::uint32_t value)
{
    return {static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
            static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
}

// A PNG's signature and IHDR chunk start, stating `width` x `height`; the
// rest of the chunk (depth, colour type, ..., CRC) follows.
std::vector<std::uint8_t> pngHeader(std::uint32_t width, std::uint32_t height)
{
    // Eight bytes of signature, four of chunk length (13) and four of chunk type put the width at
    // offset 16 and the height at 20. The offsets in the rows below count on this layout.
    std::vector<std::uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (std::uint32_t value : {width, height})
        for (std::uint8_t byte : bigEndian(value))
            bytes.push_back(byte);
    // The last four bytes are the same for every size, so they are no real checksum; a size is
    // expected all the same.
    for (std::uint8_t byte : {8, 6, 0, 0, 0, 0x12, 0x34, 0x56, 0x78})
        bytes.push_back(byte);
    return bytes;
}

std::vector<std::uint8_t> changed(std::vector<std::uint8_t> bytes, std::size_t at, std::uint8_t value)
{
    bytes[at] = value;
    return bytes;
}

// A length beyond the 33 bytes of a built header would pad it with zeros instead of cutting it.
std::vector<std::uint8_t> cut(std::vector<std::uint8_t> bytes, std::size_t length)
{
    bytes.resize(length);
    return bytes;
}

struct HeaderRow {
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::optional<sf::Vector2u> size;
};

void PrintTo(const HeaderRow& row, std::ostream* out)
{
    *out << row.name;
}

// The height ends at byte 24, so 24 bytes are enough and 23 are not. Huge sizes are reported as
// stated, since judging them is left to the limit.
const HeaderRow headerRows[] = {
    {"Small", pngHeader(4, 2), sf::Vector2u(4, 2)},
    {"Font", pngHeader(360, 10), sf::Vector2u(360, 10)},
    {"Huge", pngHeader(16000, 16000), sf::Vector2u(16000, 16000)},
    {"LargestStated", pngHeader(0xffffffff, 0x80000000), sf::Vector2u(0xffffffff, 0x80000000)},
    {"HeaderOnly", cut(pngHeader(4, 2), 24), sf::Vector2u(4, 2)},
    {"CutInTheHeight", cut(pngHeader(4, 2), 23), std::nullopt},
    {"SignatureOnly", cut(pngHeader(4, 2), 8), std::nullopt},
    {"Empty", {}, std::nullopt},
    {"NotAPng", changed(pngHeader(4, 2), 1, 'Q'), std::nullopt},
    {"TextFileEnding", changed(pngHeader(4, 2), 4, '\n'), std::nullopt},
    {"OtherChunkFirst", changed(pngHeader(4, 2), 12, 'i'), std::nullopt},
    {"WrongIhdrLength", changed(pngHeader(4, 2), 11, 12), std::nullopt},
    {"Jpeg",
     {0xff, 0xd8, 0xff, 0xe0, 0, 16, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0},
     std::nullopt},
};

class PngHeaderTest : public ::testing::TestWithParam<HeaderRow> {};

TEST_P(PngHeaderTest, StatedSize)
{
    const HeaderRow& row = GetParam();
    // The empty row may pass a null pointer with length 0, so the length has to be checked before
    // a byte is read.
    EXPECT_EQ(DDD::readPngSize(row.bytes.data(), row.bytes.size()), row.size);
}

INSTANTIATE_TEST_SUITE_P(Headers, PngHeaderTest, ::testing::ValuesIn(headerRows), rowName<HeaderRow>);

TEST(PngLimitTest, SidesAndPixelsBothBound)
{
    // 4096 x 64 meets both bounds exactly and still fits. 4097 x 1 breaks only the side bound, and
    // 513 x 512, 512 pixels too many, only the pixel count.
    const DDD::PictureLimit limit = {4096, 512 * 512};
    EXPECT_TRUE(DDD::fitsLimit({512, 512}, limit));
    EXPECT_TRUE(DDD::fitsLimit({4096, 64}, limit));
    EXPECT_FALSE(DDD::fitsLimit({4097, 1}, limit));
    EXPECT_FALSE(DDD::fitsLimit({1, 4097}, limit));
    EXPECT_FALSE(DDD::fitsLimit({513, 512}, limit));
    // In 32 bits this product would wrap around to 1 and seem to fit.
    EXPECT_FALSE(DDD::fitsLimit({0xffffffff, 0xffffffff}, {0xffffffff, 0xffffffff}))
        << "the pixel count must not wrap around";
}

// A file refused by its header is named in one line with the limit; files
// that are missing or no PNG are left to the decoder, which reports them.
TEST(PngLimitTest, RefusesAFileByItsHeaderInOneLine)
{
    ResDirectory res;
    const std::vector<std::uint8_t> huge = pngHeader(16000, 16000);
    res.write("huge.png", std::string(huge.begin(), huge.end()));
    res.write("random.png", "\x12\x9c\xff\x01 not a picture at all, longer than a header");
    // 16000 x 16000 is 256 million pixels, below 2^30, so the side bound alone refuses the file
    // and the message names it.
    const DDD::PictureLimit limit = {4096, 1u << 30};

    ErrCapture err;
    EXPECT_FALSE(DDD::pngWithinLimit("Res/huge.png", limit, "the texture is not loaded"));
    EXPECT_EQ(err.text(), "Res/huge.png is 16000 x 16000 pixels, more than the 4096 pixels a side it may have; the "
                          "texture is not loaded.\n");

    ErrCapture quiet;
    EXPECT_TRUE(DDD::pngWithinLimit("Res/missing.png", limit, "-"));
    EXPECT_TRUE(DDD::pngWithinLimit("Res/random.png", limit, "-"));
    EXPECT_EQ(quiet.text(), "");
}

} // namespace
