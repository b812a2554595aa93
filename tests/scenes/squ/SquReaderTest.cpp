/*
 * Runs the SQU readers over byte strings built in memory and compares what comes out with squares
 * worked out by hand. One table of rows feeds three parameterised tests, through
 * loadSquTransformables, readSquVertices and decodeSquRecords, so a new row has to hold for all
 * three. They differ in what becomes of a list that already has content: the first appends to it,
 * the second replaces it unless the data is rejected, and the third replaces it in each case. The
 * single tests after them cover the limit on squares, depth spacing, a stream without a size and
 * the rotation formula.
 */
#include "facts/Pi.hpp"
#include "facts/SquDecoder.hpp"
#include "scenes/SquReader.hpp"
#include "support/ErrCapture.hpp"
#include "support/RowName.hpp"
#include "support/SquBytes.hpp"

#include <SFML/System/MemoryInputStream.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace squbytes;

// One square as the readers should give it, in canvas units and degrees, with colours still as
// bytes from 0 to 255. The table's values are exact in a float (0.703125 is 45/64), which is why
// most checks can ask for equality instead of nearness.
struct ExpectedSquare {
    float x;
    float y;
    float size;
    float degrees;
    int r, g, b;
};

// The squares are listed in file order and hold just the records that are whole before the data
// ends, so a Partial row lists fewer than its header claims and a Rejected row lists none.
struct DecodeCase {
    const char* name;
    std::string bytes;
    SquReadResult result;
    std::vector<ExpectedSquare> squares;
    // Part of the one line the reader writes on sf::err(); empty: silent.
    std::string message;
};

// Block 14 00 84 3E D2 87, colour FF 00 00.
const std::string workedExample("\x14\x00\x84\x3E\xD2\x87\xFF\x00\x00", 9);

// Records for a header whose flags are 4, where a square is its three colour bytes and nothing
// else, which keeps even very long pictures small. Red is the index cut to a byte, so square 300
// has red 44.
std::string colourOnlyRecords(int count)
{
    std::string bytes;
    for (int i = 0; i < count; ++i)
        bytes += rgb(static_cast<std::uint8_t>(i), 7, 9);
    return bytes;
}

// Rotation fields count 512ths of a turn downwards: 128 gives 360 - 90 = 270 degrees, 64 gives 315
// and 511 gives 0.703125. A 12-bit field can pass one turn: 512 + 128 reads as 128 and so as 270
// again.
const DecodeCase decodeCases[] = {
    {"WorkedExample", header(1, 0) + workedExample, SquReadResult::Complete, {{1000, 500, 20, 270, 255, 0, 0}}, ""},
    {"AllZeroRecord",
     header(1, 0) + std::string(9, '\0'),
     SquReadResult::Complete,
     {{-8192, -8192, 0, 0, 0, 0, 0}},
     ""},
    {"Flags0FieldEdges",
     header(1, 0) + fullRecord(2047, 511, 8191, -8192, rgb(1, 2, 3)),
     SquReadResult::Complete,
     {{8191, -8192, 2047, 0.703125f, 1, 2, 3}},
     ""},
    {"Flags1SharedRotation12BitSize",
     header(1, 1, 128) + twelveBitRecord(4095, 100, 200, rgb(0, 255, 0)),
     SquReadResult::Complete,
     {{100, 200, 4095, 270, 0, 255, 0}},
     ""},
    {"Flags2SharedSizeRotationWraps",
     header(1, 2, 0, 10) + twelveBitRecord(512 + 128, -5, 7, rgb(0, 0, 255)),
     SquReadResult::Complete,
     {{-5, 7, 10, 270, 0, 0, 255}},
     ""},
    {"Flags3SharedBoth",
     header(2, 3, 128, 10) + sharedRecord(57343, -8192, rgb(9, 8, 7)) + sharedRecord(0, 0, rgb(1, 1, 1)),
     SquReadResult::Complete,
     {{57343, -8192, 10, 270, 9, 8, 7}, {0, 0, 10, 270, 1, 1, 1}},
     ""},
    {"Flags3HigherBitsSet",
     header(1, 0x80000007u, 64, 33) + sharedRecord(960, 540, rgb(4, 5, 6)),
     SquReadResult::Complete,
     {{960, 540, 33, 315, 4, 5, 6}},
     ""},
    {"OtherFlagsColourOnly",
     header(2, 4) + rgb(10, 20, 30) + rgb(40, 50, 60),
     SquReadResult::Complete,
     {{0, 0, 0, 0, 10, 20, 30}, {0, 0, 0, 0, 40, 50, 60}},
     ""},
    // The header still carries the shared rotation bit 0 asks for; no record uses it.
    {"Flags5HeaderRotationUnused",
     header(1, 5, 128) + rgb(1, 2, 3),
     SquReadResult::Complete,
     {{0, 0, 0, 0, 1, 2, 3}},
     ""},
    {"NoSquares", header(0, 0), SquReadResult::Complete, {}, ""},
    {"WrongMagic",
     "SQU001" + header(1, 0).substr(6) + std::string(9, '\0'),
     SquReadResult::Rejected,
     {},
     "is not an SQU002 square picture"},
    {"ShorterThanMagic", "SQU", SquReadResult::Rejected, {}, "is not an SQU002 square picture"},
    {"EndsInsideHeader", header(1, 0).substr(0, 13), SquReadResult::Rejected, {}, "ends inside its header"},
    {"EndsBeforeSharedSize",
     header(1, 3, 128, 10).substr(0, 20),
     SquReadResult::Rejected,
     {},
     "ends inside its header"},
    {"EndsInsideRecords",
     header(3, 0) + fullRecord(20, 128, 1000, 500, rgb(255, 0, 0)) + fullRecord(10, 0, 1, 2, rgb(0, 0, 0)) +
         std::string(4, '\x55'),
     SquReadResult::Partial,
     {{1000, 500, 20, 270, 255, 0, 0}, {1, 2, 10, 0, 0, 0, 0}},
     "ends after 2 of its 3 squares"},
    {"CountFarBeyondData",
     header(0xFFFFFFFFu, 0) + workedExample,
     SquReadResult::Partial,
     {{1000, 500, 20, 270, 255, 0, 0}},
     "ends after 1 of its 4294967295 squares"},
    // 0x2AAAAAAB squares are 0x100000002 vertices: 2 once cut to 32 bits.
    {"CountTimesSixWraps",
     header(0x2AAAAAABu, 4) + rgb(1, 1, 1) + rgb(2, 2, 2) + rgb(3, 3, 3),
     SquReadResult::Partial,
     {{0, 0, 0, 0, 1, 1, 1}, {0, 0, 0, 0, 2, 2, 2}, {0, 0, 0, 0, 3, 3, 3}},
     "ends after 3 of its 715827883 squares"},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DecodeCase. Without it a failing case would print the struct as raw bytes.
void PrintTo(const DecodeCase& row, std::ostream* os)
{
    *os << row.name;
}

// Holds no state of its own; it ties the row type to the tests, and each TEST_P on it runs once
// per row.
class SquDecodeTest : public ::testing::TestWithParam<DecodeCase> {};

// Corner k of a square, computed apart from the reader from the format's
// definition: (x + s(cx cos - cy sin), y + s(cx sin + cy cos)).
sf::Vector2f corner(const ExpectedSquare& square, int k)
{
    // Corners go round the square: 0 is (-,-), 1 is (+,-), 2 is (+,+) and 3 is (-,+). The vertex
    // test's cornerOfVertex table relies on this numbering.
    static const float cx[] = {-0.5f, 0.5f, 0.5f, -0.5f};
    static const float cy[] = {-0.5f, -0.5f, 0.5f, 0.5f};
    // The angle and its sine and cosine are worked out in double and only the finished coordinate
    // is cut to float, so the expected corner adds next to no error of its own to the comparison.
    const double theta = square.degrees * Pi::value / 180.0;
    return {static_cast<float>(square.x + square.size * (cx[k] * std::cos(theta) - cy[k] * std::sin(theta))),
            static_cast<float>(square.y + square.size * (cx[k] * std::sin(theta) + cy[k] * std::cos(theta)))};
}

// Maps 0 to 0 and 255 to exactly 1, with full opacity. The tests compare the result for equality,
// so this has to stay the same single-precision division by 255 that the reader's values match.
DDD::Color3D colourOf(const ExpectedSquare& square)
{
    return {square.r / 255.f, square.g / 255.f, square.b / 255.f, 1.f};
}

// An empty message demands complete silence. Otherwise the newline count proves that one line was
// written in all, and the second count that it names the source right before the reason; either
// check alone would let an extra or a wrong line through.
void expectOneLine(const ErrCapture& err, const std::string& message)
{
    if (message.empty()) {
        EXPECT_EQ(err.text(), "");
    } else {
        EXPECT_EQ(err.count("\n"), 1) << err.text();
        EXPECT_EQ(err.count("fixture.squ " + message), 1) << err.text();
    }
}

TEST_P(SquDecodeTest, TransformablesAppendOnePerSquare)
{
    const DecodeCase& row = GetParam();
    // The stream reads from the row's own bytes and takes no copy, so the row has to outlive it.
    sf::MemoryInputStream stream(row.bytes.data(), row.bytes.size());
    // One square already in the lists: the reader appends after it.
    std::vector<sf::Transformable> transformables(1);
    // Both lists start at the same length, because a square's transformable and its colour are
    // matched by index alone.
    std::vector<DDD::Color3D> colours(1);

    // Has to exist before the reader is called, or the line written during the call would be
    // missed.
    ErrCapture err;
    const bool whole = loadSquTransformables(stream, transformables, colours, "fixture.squ");

    // The bool is true for Complete alone. Partial and Rejected both give false, yet a Partial
    // picture still leaves its whole squares in the lists, as the size checks below require.
    EXPECT_EQ(whole, row.result == SquReadResult::Complete);
    expectOneLine(err, row.message);
    ASSERT_EQ(transformables.size(), row.squares.size() + 1);
    ASSERT_EQ(colours.size(), row.squares.size() + 1);
    for (std::size_t k = 0; k < row.squares.size(); ++k) {
        SCOPED_TRACE("square " + std::to_string(k));
        const ExpectedSquare& want = row.squares[k];
        // Index 0 is the entry that was there beforehand, so square k of the file sits at k + 1.
        const sf::Transformable& got = transformables[k + 1];
        EXPECT_EQ(got.getPosition(), sf::Vector2f(want.x, want.y));
        EXPECT_EQ(got.getScale(), sf::Vector2f(want.size, want.size));
        EXPECT_EQ(got.getOrigin(), sf::Vector2f(0, 0));
        EXPECT_EQ(got.getRotation(), sf::degrees(want.degrees));
        EXPECT_EQ(colours[k + 1].r, colourOf(want).r);
        EXPECT_EQ(colours[k + 1].g, colourOf(want).g);
        EXPECT_EQ(colours[k + 1].b, colourOf(want).b);
        EXPECT_EQ(colours[k + 1].a, 1.f);
    }
}

TEST_P(SquDecodeTest, VerticesAreTwoTrianglesPerSquareLastSquareFirst)
{
    const DecodeCase& row = GetParam();
    sf::MemoryInputStream stream(row.bytes.data(), row.bytes.size());
    const DDD::Vertex3D marker({7, 7, 7}, {}, {});
    // Six marker vertices, one square's worth, show which way the reader went: they must survive a
    // rejection and be gone after any other result. With NoSquares the list must end up empty.
    std::vector<DDD::Vertex3D> vertices(6, marker);

    ErrCapture err;
    const SquReadResult result = readSquVertices(stream, vertices, "fixture.squ");

    EXPECT_EQ(result, row.result);
    expectOneLine(err, row.message);
    // Nothing was decoded, so the marker must still be there, and the checks on geometry below
    // have nothing to look at.
    if (row.result == SquReadResult::Rejected) {
        ASSERT_EQ(vertices.size(), 6u);
        EXPECT_EQ(vertices[0].position, marker.position);
        return;
    }
    ASSERT_EQ(vertices.size(), row.squares.size() * 6);
    // Never sized beyond what the data holds, whatever the header claims.
    EXPECT_LE(vertices.capacity(), std::max<std::size_t>(6, row.squares.size() * 6));
    // The two triangles are 0 1 2 and 3 0 2, which share the diagonal from corner 0 to corner 2.
    static const int cornerOfVertex[] = {0, 1, 2, 3, 0, 2};
    const std::size_t count = row.squares.size();
    // Each square nearer than the one before it in the file, and all of
    // them inside the canvas's depth range.
    float behind = 1.f;
    for (std::size_t k = 0; k < count; ++k) {
        // Squares are stored back to front: with two of them, square 0 starts at vertex 6 and
        // square 1 at vertex 0. The first vertex stands for the whole square here, and the inner
        // loop then holds the other five to the same depth.
        const float depth = vertices[(count - 1 - k) * 6].position.z;
        EXPECT_LT(depth, behind) << "square " << k;
        EXPECT_GT(depth, -1.f) << "square " << k;
        behind = depth;
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE("square " + std::to_string(k) + " vertex " + std::to_string(i));
            const DDD::Vertex3D& v = vertices[(count - 1 - k) * 6 + i];
            const sf::Vector2f want = corner(row.squares[k], cornerOfVertex[i]);
            // Single-precision sine and cosine on canvas coordinates up to 6e4.
            const float tolerance = 0.02f;
            EXPECT_NEAR(v.position.x, want.x, tolerance);
            EXPECT_NEAR(v.position.y, want.y, tolerance);
            EXPECT_EQ(v.position.z, depth);
            EXPECT_EQ(v.color.r, colourOf(row.squares[k]).r);
            EXPECT_EQ(v.color.b, colourOf(row.squares[k]).b);
            EXPECT_EQ(v.texCoords, sf::Vector2f(0, 0));
        }
    }
}

// Bytes handed over one at a time, as a slow pipe may: the decoder must
// keep reading until a record is whole.
class TrickleBytes : public SquByteSource {
public:
    explicit TrickleBytes(const std::string& bytes) : m_bytes(bytes) {}
    // Gives one byte however many are asked for, and 0 only when none is asked for or none is
    // left. A caller that took a short read for the end would lose the rest of the record.
    std::size_t read(std::uint8_t* destination, std::size_t count) override
    {
        if (count == 0 || m_at == m_bytes.size())
            return 0;
        *destination = static_cast<std::uint8_t>(m_bytes[m_at++]);
        return 1;
    }
    // Says 0 even while bytes remain, so the rows pass only if the decoder goes by what read
    // returns and does not take this figure for the end of the data.
    std::uint64_t bytesLeft() override { return 0; }

private:
    // A reference, not a copy: the string passed in must outlive this object.
    const std::string& m_bytes;
    std::size_t m_at = 0;
};

// Both sources must give the same records, result and reason, however the bytes are portioned out.
// A nine-byte record takes nine reads from the trickling one.
TEST_P(SquDecodeTest, DecoderGivesTheFilesRecordsAndSaysWhy)
{
    const DecodeCase& row = GetParam();
    SquMemoryBytes whole(reinterpret_cast<const std::uint8_t*>(row.bytes.data()), row.bytes.size());
    TrickleBytes trickle(row.bytes);
    // The casts give the braced list a single element type; without them the two pointer types
    // differ and the loop would not compile.
    for (SquByteSource* source : {static_cast<SquByteSource*>(&whole), static_cast<SquByteSource*>(&trickle)}) {
        SCOPED_TRACE(source == &whole ? "whole" : "trickle");
        // A record already in the list: the decoder replaces what it holds.
        std::vector<SquRecord> records(1);
        std::string why;
        EXPECT_EQ(decodeSquRecords(*source, records, why), row.result);
        if (row.message.empty())
            EXPECT_EQ(why, "");
        else
            EXPECT_EQ(why.rfind(row.message, 0), 0u) << why;
        // No extra entry is allowed for, unlike in the transformable test: the record put there
        // beforehand must be gone, and after a rejection the list must be empty.
        ASSERT_EQ(records.size(), row.squares.size());
        for (std::size_t k = 0; k < records.size(); ++k) {
            SCOPED_TRACE("square " + std::to_string(k));
            const ExpectedSquare& want = row.squares[k];
            const SquRecord& got = records[k];
            EXPECT_EQ(static_cast<float>(got.geometry.x), want.x);
            EXPECT_EQ(static_cast<float>(got.geometry.y), want.y);
            EXPECT_EQ(static_cast<float>(got.geometry.size), want.size);
            EXPECT_EQ(squRotationDegrees(got.geometry.rotation), want.degrees);
            EXPECT_EQ(got.red, want.r);
            EXPECT_EQ(got.green, want.g);
            EXPECT_EQ(got.blue, want.b);
        }
    }
}

// Makes every row a case of all three TEST_P tests above. The names from rowName become part of
// the test names, which GoogleTest requires to be unique.
INSTANTIATE_TEST_SUITE_P(Squ, SquDecodeTest, ::testing::ValuesIn(decodeCases), rowName<DecodeCase>);

TEST(SquReaderTest, WorkedExampleCorners)
{
    // Size 20 at (1000, 500) turned by 270 degrees: c0 = (-1/2, -1/2) lands
    // at (1000 - 10, 500 + 10).
    const std::string bytes = header(1, 0) + workedExample;
    sf::MemoryInputStream stream(bytes.data(), bytes.size());
    std::vector<DDD::Vertex3D> vertices;
    ASSERT_EQ(readSquVertices(stream, vertices), SquReadResult::Complete);
    ASSERT_EQ(vertices.size(), 6u);
    EXPECT_NEAR(vertices[0].position.x, 990.f, 1e-3f);
    EXPECT_NEAR(vertices[0].position.y, 510.f, 1e-3f);
    // At 270 degrees the cosine is 0 and the sine -1, so c1 = (1/2, -1/2) turns into (-1/2, -1/2)
    // and lands at (1000 - 10, 500 - 10).
    EXPECT_NEAR(vertices[1].position.x, 990.f, 1e-3f);
    EXPECT_NEAR(vertices[1].position.y, 490.f, 1e-3f);
}

TEST(SquReaderTest, PictureKeepsAtMostTheLimit)
{
    // The data really holds all the squares the header claims, so the five that go missing are
    // dropped because of the limit and not because the bytes run out.
    const std::string bytes = header(maxSquSquares + 5, 4) + colourOnlyRecords(static_cast<int>(maxSquSquares) + 5);
    sf::MemoryInputStream stream(bytes.data(), bytes.size());
    std::vector<sf::Transformable> transformables;
    std::vector<DDD::Color3D> colours;
    ErrCapture err;
    EXPECT_FALSE(loadSquTransformables(stream, transformables, colours, "big.squ"));
    EXPECT_EQ(transformables.size(), maxSquSquares);
    EXPECT_EQ(colours.size(), maxSquSquares);
    EXPECT_EQ(err.count("big.squ claims " + std::to_string(maxSquSquares + 5) + " squares, more than the " +
                        std::to_string(maxSquSquares)),
              1)
        << err.text();
}

TEST(SquReaderTest, DepthsStayApartInA24BitBufferAtTheLimit)
{
    // The canvas passes z through; the depth buffer holds (z + 1) / 2 in 24
    // bits. Squares whose depths fell on one step would still be drawn
    // right (the first drawn keeps the sample), but only in that order.
    const int count = static_cast<int>(maxSquSquares);
    const std::string bytes = header(maxSquSquares, 4) + colourOnlyRecords(count);
    sf::MemoryInputStream stream(bytes.data(), bytes.size());
    std::vector<DDD::Vertex3D> vertices;
    ASSERT_EQ(readSquVertices(stream, vertices), SquReadResult::Complete);
    ASSERT_EQ(vertices.size(), maxSquSquares * 6);
    // The largest value of a 24-bit buffer, 16777215: z = 1 maps to it and z = -1 to 0.
    const double steps = double(1 << 24) - 1.;
    // Starts one above the largest step so that the first square may itself lie on that step and
    // still pass the strict comparison.
    double behind = steps + 1.;
    for (int k = 0; k < count; ++k) {
        const double depth =
            std::round((vertices[static_cast<std::size_t>(count - 1 - k) * 6].position.z + 1.) / 2. * steps);
        // Fatal on purpose of size: the loop runs once per square up to the limit, and a single
        // failure ends it instead of repeating for the rest.
        ASSERT_LT(depth, behind) << "square " << k;
        behind = depth;
    }
    // After the loop this is the depth of the last square, the nearest one, which must stay off
    // step 0.
    EXPECT_GT(behind, 0.);
}

// A stream that cannot tell its size, as some archives or pipes are.
class UnsizedStream : public sf::InputStream {
public:
    // The inner stream points into the caller's string, which must stay alive as long as this
    // object.
    explicit UnsizedStream(const std::string& bytes) : m_memory(bytes.data(), bytes.size()) {}
    std::optional<std::size_t> read(void* data, std::size_t size) override { return m_memory.read(data, size); }
    std::optional<std::size_t> seek(std::size_t position) override { return m_memory.seek(position); }
    std::optional<std::size_t> tell() override { return m_memory.tell(); }
    // The one answer that differs from the wrapped stream; reading and seeking still work as
    // usual.
    std::optional<std::size_t> getSize() override { return std::nullopt; }

private:
    sf::MemoryInputStream m_memory;
};

TEST(SquReaderTest, UnsizedStreamGrowsOnlyWithTheData)
{
    // Claims 4294967295 squares over nine bytes of records.
    const std::string bytes = header(0xFFFFFFFFu, 4) + colourOnlyRecords(3);
    UnsizedStream stream(bytes);
    std::vector<DDD::Vertex3D> vertices;
    ErrCapture err;
    EXPECT_EQ(readSquVertices(stream, vertices), SquReadResult::Partial);
    EXPECT_EQ(vertices.size(), 18u);
    // Three squares need 18 vertices, and 64 leaves room for a vector that grows by doubling.
    // Reserving by the header's claim would ask for more than 25 thousand million.
    EXPECT_LE(vertices.capacity(), 64u);
    // No name was passed to the reader, so the line opens with its default, "SQU data".
    EXPECT_EQ(err.count("SQU data ends after 3 of its 4294967295 squares"), 1) << err.text();
}

TEST(SquReaderTest, RotationFieldsReduceIntoOneTurn)
{
    struct Row {
        const char* name;
        std::uint32_t field;
        float degrees;
    };
    // Fields wider than nine bits keep their remainder by 512: 4095 is 7 x 512 + 511 and 65535 is
    // 127 x 512 + 511, so both read like 511. Field 255 gives 360 - 179.296875 = 180.703125.
    const Row rows[] = {
        {"ZeroIsFullTurnReadAsZero", 0, 0.f},  {"QuarterTurn", 128, 270.f},
        {"LastNineBitStep", 511, 0.703125f},   {"TwelveBitWrapsPastOneTurn", 4095, 0.703125f},
        {"SixteenBitWraps", 65535, 0.703125f}, {"OneStepBeforeHalfTurn", 255, 180.703125f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const float degrees = squRotationDegrees(row.field);
        EXPECT_EQ(degrees, row.degrees);
        EXPECT_GE(degrees, 0.f);
        // The range is half open, so field 0 must come out as 0 and not as 360.
        EXPECT_LT(degrees, 360.f);
    }
}

} // namespace
