/*
 * Runs SizeText::parse over a table that pairs each text with the size it must give, or with no
 * size where the text must be refused. The one parameterized test takes a row at a time, so a new
 * case needs only a new row, under a name no other row has.
 */
#include "facts/SizeText.hpp"
#include "support/RowName.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace {

struct SizeRow {
    const char* name;
    std::string text;
    std::optional<SizeText::Size> size;
};

void PrintTo(const SizeRow& row, std::ostream* out)
{
    *out << row.name;
}

// Sides run from 1 to 16384, so 16384x16384 is read and 16385x360 is not. Leading zeros are
// dropped: 0640x0360 gives 640 by 360. The width of ManyDigits does not fit 32 bits and must be
// refused, not wrapped into range.
const SizeRow sizeRows[] = {
    {"Plain", "640x360", SizeText::Size{640, 360}},
    {"Smallest", "1x1", SizeText::Size{1, 1}},
    {"Largest", "16384x16384", SizeText::Size{16384, 16384}},
    {"LeadingZeros", "0640x0360", SizeText::Size{640, 360}},
    {"ZeroWidth", "0x360", std::nullopt},
    {"ZeroHeight", "640x0", std::nullopt},
    {"WidthTooLarge", "16385x360", std::nullopt},
    {"ManyDigits", "99999999999999999999x360", std::nullopt},
    {"NoX", "640", std::nullopt},
    {"UpperCaseX", "640X360", std::nullopt},
    {"TwoXs", "640x360x2", std::nullopt},
    {"NoWidth", "x360", std::nullopt},
    {"NoHeight", "640x", std::nullopt},
    {"Sign", "+640x360", std::nullopt},
    {"SpaceAfterX", "640x 360", std::nullopt},
    {"Trailing", "640x360p", std::nullopt},
    {"Empty", "", std::nullopt},
};

class SizeTextTest : public ::testing::TestWithParam<SizeRow> {};

TEST_P(SizeTextTest, ReadsDigitsXDigitsWithinTheLargestSide)
{
    const SizeRow& row = GetParam();
    const std::optional<SizeText::Size> got = SizeText::parse(row.text);
    // A mismatch ends the test here, so row.size below is read only when it holds a value.
    ASSERT_EQ(got.has_value(), row.size.has_value()) << row.text;
    if (got) {
        EXPECT_EQ(got->width, row.size->width);
        EXPECT_EQ(got->height, row.size->height);
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, SizeTextTest, ::testing::ValuesIn(sizeRows), rowName<SizeRow>);

} // namespace
