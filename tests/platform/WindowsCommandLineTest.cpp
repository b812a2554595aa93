/*
 * Checks the text helpers for starting a program on Windows: quoting one argument, joining
 * arguments into a command line, and listing where a program may lie along a search path. Each is
 * compared with exact strings, one table each for quoting and for the path, and a single case for
 * the joining. Raw string literals keep the backslashes as Windows would see them.
 */
#include "platform/WindowsCommandLine.hpp"
#include "support/RowName.hpp"

#include <gtest/gtest.h>

namespace {

struct QuoteRow {
    std::string name;
    std::string argument;
    // What the C runtime's parser must read back as `argument`.
    std::string quoted;
};

// GoogleTest finds this overload through the row's type and prints the name in place of the row's
// raw bytes.
void PrintTo(const QuoteRow& row, std::ostream* out)
{
    *out << row.name;
}

class QuoteTest : public ::testing::TestWithParam<QuoteRow> {};

TEST_P(QuoteTest, ReadsBackAsTheArgument)
{
    EXPECT_EQ(quoteWindowsArgument(GetParam().argument), GetParam().quoted);
}

// Backslashes are special only in front of a quote. In a\"b the one backslash is doubled and the
// quote gets its own, which makes three before it. A backslash at the end of a quoted argument is
// doubled too, or it would escape the closing quote. An empty argument needs a pair of quotes, or
// it would vanish from the command line.
const QuoteRow quoteRows[] = {
    {"Plain", "ffmpeg", "ffmpeg"},
    {"Empty", "", R"("")"},
    {"Space", "a b", R"("a b")"},
    {"Tab", "a\tb", "\"a\tb\""},
    {"Quote", R"(a"b)", R"("a\"b")"},
    {"BackslashesAloneStay", R"(C:\dir\show.mp4)", R"(C:\dir\show.mp4)"},
    {"BackslashesBeforeAQuoteDoubled", R"(a\"b)", R"("a\\\"b")"},
    {"TrailingBackslashesDoubledBeforeTheClosingQuote", R"(C:\my dir\)", R"("C:\my dir\\")"},
    {"InnerBackslashesOfAQuotedArgumentStay", R"(C:\my dir\a.wav)", R"("C:\my dir\a.wav")"},
    {"Utf8Untouched", "Ωμέγα-日本.mp4", "Ωμέγα-日本.mp4"},
    {"Utf8WithSpace", "Ωμέγα 日本.mp4", "\"Ωμέγα 日本.mp4\""},
    {"FilterSyntaxUntouched", "adelay=500:all=1,atrim=end=60.000000", "adelay=500:all=1,atrim=end=60.000000"},
};

INSTANTIATE_TEST_SUITE_P(Table, QuoteTest, ::testing::ValuesIn(quoteRows), rowName<QuoteRow>);

// The empty fourth argument must survive as a pair of quotes, so that out.mp4 stays the fifth.
TEST(WindowsCommandLineTest, JoinsQuotedArgumentsWithSpaces)
{
    EXPECT_EQ(windowsCommandLine({"ffmpeg", "-i", R"(C:\Program Files\zolke\Res\audio.wav)", "", "out.mp4"}),
              R"(ffmpeg -i "C:\Program Files\zolke\Res\audio.wav" "" out.mp4)");
}

struct PathRow {
    std::string name;
    std::string path;
    std::string program;
    std::vector<std::string> candidates;
};

void PrintTo(const PathRow& row, std::ostream* out)
{
    *out << row.name;
}

class PathCandidatesTest : public ::testing::TestWithParam<PathRow> {};

// The order matters as much as the entries, because an earlier folder of the path takes
// precedence.
TEST_P(PathCandidatesTest, AbsoluteEntriesInOrder)
{
    EXPECT_EQ(windowsPathCandidates(GetParam().path, GetParam().program), GetParam().candidates);
}

// Quotes around an entry are removed, a separator is added only where the entry lacks one, and
// .exe only where the program has no extension. C: alone is skipped with the relative entries,
// since on Windows it means the current folder of that drive.
const PathRow pathRows[] = {
    {"InOrder", R"(C:\bin;D:\ffmpeg\bin)", "ffmpeg", {R"(C:\bin\ffmpeg.exe)", R"(D:\ffmpeg\bin\ffmpeg.exe)"}},
    {"TrailingSeparatorKept", R"(C:\bin\;D:/tools/)", "ffmpeg", {R"(C:\bin\ffmpeg.exe)", "D:/tools/ffmpeg.exe"}},
    {"QuotedEntry",
     R"("C:\Program Files\ffmpeg\bin";C:\bin)",
     "ffmpeg",
     {R"(C:\Program Files\ffmpeg\bin\ffmpeg.exe)", R"(C:\bin\ffmpeg.exe)"}},
    {"NetworkShare", R"(\\server\share\bin)", "ffmpeg", {R"(\\server\share\bin\ffmpeg.exe)"}},
    {"EmptyAndRelativeEntriesSkipped", R"(;.;bin;..\x;C:;C:\bin;)", "ffmpeg", {R"(C:\bin\ffmpeg.exe)"}},
    {"NoPath", "", "ffmpeg", {}},
    {"ExtensionKept", R"(C:\bin)", "ffmpeg.com", {R"(C:\bin\ffmpeg.com)"}},
    {"Utf8Entry", R"(C:\Ωμέγα\日本)", "ffmpeg", {R"(C:\Ωμέγα\日本\ffmpeg.exe)"}},
};

INSTANTIATE_TEST_SUITE_P(Table, PathCandidatesTest, ::testing::ValuesIn(pathRows), rowName<PathRow>);

} // namespace
