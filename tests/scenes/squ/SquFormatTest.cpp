/*
 * Pins the bit layout of square records to bytes written out by hand, so a mistake made alike in
 * packing and unpacking still shows. Tables of rows drive the parameterised tests: one table is
 * packed and then unpacked, one maps flag values to a layout and record length, and one probes the
 * largest and smallest values a layout can hold. Two plain tests cover what the tables leave out,
 * the colour-only record that takes its geometry from the square before and the positions of the
 * header fields. The tests share constant tables and no changing state, so they can run in any
 * order.
 */
#include "facts/SquFormat.hpp"
#include "support/RowName.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

namespace {

using SquFormat::Geometry;
using SquFormat::Layout;

// A field the layout leaves to the header stands as 0 in these rows; the unpack test expects the
// header's value there instead.
struct BlockRow {
    const char* name;
    Layout layout;
    Geometry geometry;               // what the block stores of it
    std::vector<std::uint8_t> bytes; // the block in the file, written out by hand
};

// GoogleTest finds this overload through the argument's namespace. Without it a failing case would
// print the row as raw bytes.
void PrintTo(const BlockRow& row, std::ostream* out)
{
    *out << row.name;
}

// Each block worked out bit by bit from the format's description: flags 0
// is size (11 bits), rotation (9), x and y (14 each); flags 1 and 2 the size
// or the rotation (12), x and y (14 each); both low bits x and y (16 each);
// coordinates stored plus 8192.
const BlockRow blockRows[] = {
    {"FullAllZeroBits", Layout::Full, {0, 0, -8192, -8192}, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {"FullAllOneBits", Layout::Full, {2047, 511, 8191, 8191}, {0xff, 0xff, 0xff, 0xff, 0xff, 0xff}},
    {"FullCentreOrigin", Layout::Full, {5, 3, 0, 0}, {0x05, 0x18, 0x00, 0x00, 0x02, 0x80}},
    {"SharedRotationKeepsTheSize", Layout::SharedRotation, {4095, 0, 100, 200}, {0xff, 0x4f, 0x06, 0x22, 0x83}},
    {"SharedSizeKeepsTheRotation", Layout::SharedSize, {0, 640, -5, 7}, {0x80, 0xb2, 0xff, 0x1d, 0x80}},
    {"SharedBothWidestX", Layout::SharedBoth, {0, 0, 57343, -8192}, {0xff, 0xff, 0x00, 0x00}},
    {"SharedBothCanvasCentre", Layout::SharedBoth, {0, 0, 960, 540}, {0xc0, 0x23, 0x1c, 0x22}},
};

class SquBlockTest : public ::testing::TestWithParam<BlockRow> {};

TEST_P(SquBlockTest, PacksToTheBytesOfTheFormat)
{
    const BlockRow& row = GetParam();
    // Stops the case on a wrong length, because the loop and the last shift below both take the
    // block's length from the row.
    ASSERT_EQ(SquFormat::blockLayout(row.layout).bytes, row.bytes.size());
    EXPECT_TRUE(SquFormat::fits(row.layout, row.geometry));
    const std::uint64_t block = SquFormat::pack(row.layout, row.geometry);
    std::vector<std::uint8_t> written;
    // The lowest byte comes first. In FullCentreOrigin size 5 and rotation 3 << 11 make 0x1805, so
    // the file starts 05 18; x = 0 is stored as 8192, whose one bit lands on bit 33 and gives 02
    // in the fifth byte.
    for (std::size_t i = 0; i < row.bytes.size(); ++i)
        written.push_back(static_cast<std::uint8_t>(block >> (8 * i)));
    EXPECT_EQ(written, row.bytes);
    // The longest block here has 6 bytes, so the shift is at most 48 and stays below the 64 bits
    // of the type, where a shift would be undefined.
    EXPECT_EQ(block >> (8 * row.bytes.size()), 0u) << "nothing beyond the block's bytes";
}

TEST_P(SquBlockTest, UnpacksStoredValuesAndTakesTheOthersFromTheHeader)
{
    const BlockRow& row = GetParam();
    const SquFormat::BlockLayout fields = SquFormat::blockLayout(row.layout);
    // 77 and the 300 below occur in no row, so a header value used in place of a stored one, or
    // the reverse, cannot match by chance.
    const std::uint32_t sharedSize = 77;
    const std::uint32_t sharedRotation = 300;
    // The empty last argument is the square before. No row here is colour-only, so a zero taken
    // from it would show up as a wrong field.
    const Geometry got = SquFormat::unpack(row.layout, SquFormat::littleEndian(row.bytes.data(), row.bytes.size()),
                                           sharedSize, sharedRotation, {});
    EXPECT_EQ(got.size, fields.size.isStored() ? row.geometry.size : sharedSize);
    EXPECT_EQ(got.rotation, fields.rotation.isStored() ? row.geometry.rotation : sharedRotation);
    EXPECT_EQ(got.x, row.geometry.x);
    EXPECT_EQ(got.y, row.geometry.y);
}

INSTANTIATE_TEST_SUITE_P(Blocks, SquBlockTest, ::testing::ValuesIn(blockRows), rowName<BlockRow>);

struct FlagsRow {
    const char* name;
    std::uint32_t flags;
    Layout layout;
    std::size_t recordBytes;
};

void PrintTo(const FlagsRow& row, std::ostream* out)
{
    *out << row.name;
}

// Flags 1 and 2 count as whole values, while 3 is a mask: 7 has both low bits and shares both
// fields, but 5 has bit 0 and is still colour-only.
const FlagsRow flagsRows[] = {
    {"Zero", 0, Layout::Full, 9},
    {"One", 1, Layout::SharedRotation, 8},
    {"Two", 2, Layout::SharedSize, 8},
    {"Three", 3, Layout::SharedBoth, 7},
    {"SevenHasBothLowBits", 7, Layout::SharedBoth, 7},
    {"HighBitAndBothLowBits", 0x80000007u, Layout::SharedBoth, 7},
    {"Four", 4, Layout::ColourOnly, 3},
    {"FiveHasOneLowBitOnly", 5, Layout::ColourOnly, 3},
    {"SixHasOneLowBitOnly", 6, Layout::ColourOnly, 3},
};

class SquFlagsTest : public ::testing::TestWithParam<FlagsRow> {};

TEST_P(SquFlagsTest, FlagsPickTheLayoutAndTheRecordLength)
{
    const FlagsRow& row = GetParam();
    EXPECT_EQ(SquFormat::layoutOf(row.flags), row.layout);
    // A record is its block plus three colour bytes: 48 bits give 6 + 3 = 9, 40 bits give 5 + 3 =
    // 8, 32 bits give 4 + 3 = 7, and no block leaves 3.
    EXPECT_EQ(SquFormat::recordBytes(row.layout), row.recordBytes);
}

INSTANTIATE_TEST_SUITE_P(Flags, SquFlagsTest, ::testing::ValuesIn(flagsRows), rowName<FlagsRow>);

struct FitRow {
    const char* name;
    Layout layout;
    Geometry geometry;
    bool fits;
};

void PrintTo(const FitRow& row, std::ostream* out)
{
    *out << row.name;
}

// The limits follow from the stored offset of 8192. With 14 bits, 8191 is stored as 16383 and
// fits, 8192 would need 16384, and -8193 would be stored as -1. With 16 bits the last x is 65535 -
// 8192 = 57343. Fields the layout does not store may hold anything, hence the rows with 9999.
const FitRow fitRows[] = {
    {"FullLargestValues", Layout::Full, {2047, 511, 8191, 8191}, true},
    {"FullSizeTooLarge", Layout::Full, {2048, 0, 0, 0}, false},
    {"FullRotationTooLarge", Layout::Full, {0, 512, 0, 0}, false},
    {"FullXPastTheRight", Layout::Full, {0, 0, 8192, 0}, false},
    {"FullYPastTheTop", Layout::Full, {0, 0, 0, -8193}, false},
    {"SharedRotationIgnoresTheRotation", Layout::SharedRotation, {4095, 9999, 0, 0}, true},
    {"SharedRotationSizeTooLarge", Layout::SharedRotation, {4096, 0, 0, 0}, false},
    {"SharedBothWidestX", Layout::SharedBoth, {9999, 9999, 57343, 0}, true},
    {"SharedBothXTooWide", Layout::SharedBoth, {0, 0, 57344, 0}, false},
    {"ColourOnlyStoresNothing", Layout::ColourOnly, {9999, 9999, 99999, -99999}, true},
};

class SquFitTest : public ::testing::TestWithParam<FitRow> {};

TEST_P(SquFitTest, OnlyValuesTheLayoutCanHoldFit)
{
    EXPECT_EQ(SquFormat::fits(GetParam().layout, GetParam().geometry), GetParam().fits);
}

INSTANTIATE_TEST_SUITE_P(Values, SquFitTest, ::testing::ValuesIn(fitRows), rowName<FitRow>);

TEST(SquFormatTest, AColourOnlyRecordRepeatsTheSquareBefore)
{
    const Geometry before{12, 34, -56, 78};
    // The block of one bits and the shared values 1 and 2 differ from what the square before
    // holds, so using any of them breaks a comparison below.
    const Geometry got = SquFormat::unpack(Layout::ColourOnly, 0xffffffffffffu, 1, 2, before);
    EXPECT_EQ(got.size, before.size);
    EXPECT_EQ(got.rotation, before.rotation);
    EXPECT_EQ(got.x, before.x);
    EXPECT_EQ(got.y, before.y);
}

TEST(SquFormatTest, HeaderFieldsSitWhereTheFileHasThem)
{
    // "SQU002", width 1920, height 1080, count 3, flags 2, shared size 10.
    const std::uint8_t header[] = {'S', 'Q', 'U', '0', '0', '2', 0x80, 0x07, 0x38, 0x04, 3, 0, 0, 0, 2, 0, 0, 0, 10, 0};
    EXPECT_TRUE(SquFormat::isMagic(header));
    // Differs from the accepted magic in its last character alone, so comparing just the first
    // five would let it through.
    const std::uint8_t older[] = {'S', 'Q', 'U', '0', '0', '1'};
    EXPECT_FALSE(SquFormat::isMagic(older));
    // Six magic bytes and two 16-bit dimensions put the count at byte 10 and the flags at byte 14;
    // the first shared value follows at byte 18.
    EXPECT_EQ(SquFormat::littleEndian(header + SquFormat::countOffset, 4), 3u);
    EXPECT_EQ(SquFormat::littleEndian(header + SquFormat::flagsOffset, 4), 2u);
    EXPECT_EQ(SquFormat::littleEndian(header + SquFormat::fixedHeaderBytes, SquFormat::sharedValueBytes), 10u);
}

} // namespace
