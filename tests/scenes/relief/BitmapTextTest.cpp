/*
 * Renders lines of text with Scene3::setText and compares the whole image, pixel by pixel, with
 * one laid out here from a list of cells. The font is synthetic: its colours name the glyph,
 * column and row they come from, so a shifted, swapped or unmirrored glyph shows as a wrong
 * colour. Cells are given as the pen moves, left to right, and expectCells does the mirroring.
 */
#include "scenes/BitmapText.hpp"
#include "scenes/Scene3.hpp"

#include "support/RowName.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// A font whose every pixel says where it came from: glyph index + 1 in red,
// the column inside the cell in green, the row in blue.
sf::Image tellTaleFont(sf::Vector2u size = {360, 10})
{
    // Column 20 lies in glyph 20 / 9 = 2, at column 2 of its cell, so it gets red 3 and green 2.
    // The default width of 360 holds 40 glyphs, indices 0 to 39.
    sf::Image font;
    font.resize(size, sf::Color::Transparent);
    for (unsigned x = 0; x < size.x; ++x)
        for (unsigned y = 0; y < size.y; ++y)
            font.setPixel({x, y}, sf::Color(static_cast<std::uint8_t>(x / 9 + 1), x % 9, y, 255));
    return font;
}

// One glyph expected in the text, by the top left corner of its 9 x 10 cell.
struct Cell {
    char character;
    unsigned penX, penY; // before mirroring
};

// Every pixel of the text must be transparent except the listed cells, which
// hold their glyph mirrored left to right (cut at the image's edges).
void expectCells(const sf::Image& text, const std::vector<Cell>& cells)
{
    const sf::Vector2u size = text.getSize();
    // The loops below index both images by this size, so a wrong one must end the check here. It
    // ends only this helper, not the calling test.
    ASSERT_EQ(size, sf::Vector2u(Scene3::textWidth, Scene3::textHeight));
    std::vector<sf::Color> expected(size.x * size.y, sf::Color::Transparent);
    for (const Cell& cell : cells) {
        const int index = FontGrid::glyphIndex(cell.character);
        ASSERT_GE(index, 0) << cell.character;
        for (unsigned cx = 0; cx < 9; ++cx) {
            for (unsigned cy = 0; cy < 10; ++cy) {
                const unsigned x = cell.penX + cx;
                const unsigned y = cell.penY + cy;
                // The cut comes before the mirroring: with a width of 300, a glyph at pen 297
                // keeps its columns 0 to 2, which land at 2, 1 and 0. Without the test on x the
                // unsigned subtraction would wrap.
                if (x < size.x && y < size.y)
                    expected[y * size.x + (size.x - 1 - x)] = sf::Color(
                        static_cast<std::uint8_t>(index + 1), static_cast<std::uint8_t>(cx), static_cast<std::uint8_t>(cy), 255);
            }
        }
    }
    // Counts every wrong pixel but prints only the first five, so a shifted line does not flood
    // the log.
    int wrong = 0;
    for (unsigned y = 0; y < size.y; ++y)
        for (unsigned x = 0; x < size.x; ++x)
            if (text.getPixel({x, y}) != expected[y * size.x + x] && ++wrong <= 5)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ")";
    EXPECT_EQ(wrong, 0);
}

struct LayoutRow {
    const char* name;
    const char* line;
    std::vector<Cell> cells;
};

// Rows print as their names in test listings.
void PrintTo(const LayoutRow& row, std::ostream* out)
{
    *out << row.name;
}

// Each character other than a line feed moves the pen by 9, drawn or not: in "Ab#C" the C is
// fourth and stands at 27. A line feed takes the pen back to 0 and 12 down, so the dropped B would
// begin at row 36. The last two rows put Z after 33 and 34 spaces, at 297 and 306, on either side
// of the edge.
const LayoutRow layoutRows[] = {
    {"Letters", "AB", {{'A', 0, 0}, {'B', 9, 0}}},
    {"DigitsAndMarks", "7:?", {{'7', 0, 0}, {':', 9, 0}, {'?', 18, 0}}},
    {"SpaceLeavesAGap", "A B", {{'A', 0, 0}, {'B', 18, 0}}},
    {"UnknownCharacterLeavesAGap", "Ab#C", {{'A', 0, 0}, {'C', 27, 0}}},
    {"LineFeedStartsTwelveLower", "AB\nC", {{'A', 0, 0}, {'B', 9, 0}, {'C', 0, 12}}},
    {"LineBelowTheImageIsDropped", "\n\nA\nB", {{'A', 0, 24}}},
    {"GlyphCutAtTheRightEdge", "                                 Z", {{'Z', 297, 0}}},
    {"PenPastTheRightEdge", "                                  Z", {}},
};

class BitmapTextLayoutTest : public ::testing::TestWithParam<LayoutRow> {};

} // namespace

// The image starts out empty, so setText has to give it its size as well.
TEST_P(BitmapTextLayoutTest, CellsLandWhereThePenPutsThem)
{
    sf::Image text;
    Scene3::setText(text, tellTaleFont(), GetParam().line);
    expectCells(text, GetParam().cells);
}

INSTANTIATE_TEST_SUITE_P(Lines, BitmapTextLayoutTest, ::testing::ValuesIn(layoutRows), rowName<LayoutRow>);

TEST(BitmapTextTest, ShowLineEndsAtTheRightEdgeAfterMirroring)
{
    const std::string line = Scene3::textLine;
    // The columns checked below rest on this length: 29 characters of 9 pixels take 261, and 300 -
    // 261 = 39.
    ASSERT_EQ(line.size(), 29u);
    std::vector<Cell> cells;
    for (unsigned k = 0; k < line.size(); ++k)
        if (line[k] != ' ')
            cells.push_back({line[k], 9 * k, 0});
    sf::Image text;
    Scene3::setText(text, tellTaleFont(), line);
    expectCells(text, cells);

    // The line covers columns 39 to 299; its first character, M, is at the right.
    for (unsigned y = 0; y < 10; ++y)
        EXPECT_EQ(text.getPixel({38, y}).a, 0) << "row " << y;
    // The last character has its pen at 28 * 9 = 252; its rightmost column, 260, is mirrored to
    // 299 - 260 = 39.
    EXPECT_EQ(text.getPixel({39, 0}).r, FontGrid::glyphIndex('1') + 1);
    EXPECT_EQ(text.getPixel({299, 0}).r, FontGrid::glyphIndex('M') + 1);
}

TEST(BitmapTextTest, NarrowFontLeavesTheCellsItLacksTransparent)
{
    // 180 pixels hold the glyphs A to T only.
    sf::Image text;
    // U has index 20, the first past the 180 / 9 = 20 glyphs present. It still moves the pen,
    // which is why A stands at 18.
    Scene3::setText(text, tellTaleFont({180, 10}), "TUA5");
    expectCells(text, {{'T', 0, 0}, {'A', 18, 0}});
}

TEST(BitmapTextTest, LowOrMissingFontLeavesTheTextTransparent)
{
    // A font of 9 rows is one short of a cell and yields nothing at all, not glyphs missing their
    // last row; the text keeps its full size even so.
    for (const sf::Vector2u size : {sf::Vector2u(360, 9), sf::Vector2u(0, 0)}) {
        sf::Image text;
        Scene3::setText(text, tellTaleFont(size), Scene3::textLine);
        expectCells(text, {});
    }
}

TEST(BitmapTextTest, GlyphIndices)
{
    EXPECT_EQ(FontGrid::glyphIndex('A'), 0);
    EXPECT_EQ(FontGrid::glyphIndex('Z'), 25);
    EXPECT_EQ(FontGrid::glyphIndex('0'), 26);
    EXPECT_EQ(FontGrid::glyphIndex('?'), 39);
    EXPECT_EQ(FontGrid::glyphIndex('a'), -1);
    EXPECT_EQ(FontGrid::glyphIndex(' '), -1);
    // Worth a check of its own: a search with strchr would match the terminator of the list of
    // characters.
    EXPECT_EQ(FontGrid::glyphIndex('\0'), -1);
}
