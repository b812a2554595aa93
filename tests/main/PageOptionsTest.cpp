/*
 * Checks how parsePageOptions turns the fields of a query string into PageOptions for a live run
 * or a single still, and how it words a refusal. The first table compares either the resulting
 * options or a piece of the complaint. The second gives the same bad value to parsePageOptions and
 * to parseOptions and demands the same sentence from both, so a change of wording in one of them
 * shows up here.
 */
#include "facts/ShowTimes.hpp"
#include "main/Options.hpp"
#include "main/PageOptions.hpp"
#include "support/RowName.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// One list of fields and its outcome. The fields carry no leading dashes, while the complaints
// name them with dashes, as in start and --start.
struct PageRow {
    std::string name;
    std::vector<std::string> fields;
    // Empty for rows that make options; else a piece of the one line.
    std::string complaint;
    // Compared only in rows without a complaint; the others leave it at its defaults.
    PageOptions expected{};
};

// Expected options of a live run; the two still settings keep their defaults, which the test
// compares too.
PageOptions live(float start, bool report, bool autoplay)
{
    PageOptions options;
    options.startSeconds = start;
    options.reportTimeline = report;
    options.autoplay = autoplay;
    return options;
}

// Expected options of a still; start, report and autoplay keep their defaults, so a still that
// switched one of them on would fail.
PageOptions still(float seconds, sf::Vector2u size)
{
    PageOptions options;
    options.stillSeconds = seconds;
    options.stillSize = size;
    return options;
}

// Music time starts leadIn after show time, so the last valid value is end - leadIn, and this lies
// a tenth of a second beyond it.
const std::string afterTheEnd = std::to_string(ShowTimes::end - ShowTimes::leadIn + 0.1f);

// A still needs both at and size, in either order, and takes no live field beside them.
// StillAtZero makes sure that time 0 counts as a still that was asked for.
const PageRow pageRows[] = {
    {"NoFieldsIsTheShow", {}, "", live(0.f, false, false)},
    {"LiveRunOfATest", {"autoplay", "start=57", "report-timeline"}, "", live(57.f, true, true)},
    {"Still", {"at=40", "size=640x360"}, "", still(40.f, {640, 360})},
    {"StillAtZero", {"size=1x1", "at=0"}, "", still(0.f, {1, 1})},
    {"StartAfterTheEnd", {"start=" + afterTheEnd}, "--start"},
    {"StartWithoutValue", {"start"}, "--start"},
    {"AtWithoutSize", {"at=40"}, "--size"},
    {"SizeWithoutAt", {"size=640x360"}, "--at"},
    {"StillBadSize", {"at=40", "size=640"}, "expected WxH"},
    {"StillAfterTheEnd", {"at=" + afterTheEnd, "size=64x36"}, "--at"},
    {"StillAndLive", {"at=40", "size=64x36", "autoplay"}, "--autoplay"},
    {"StillAndStart", {"at=40", "size=64x36", "start=3"}, "--start"},
    {"UnknownField", {"fast"}, "--fast"},
    // A page has no usage to print: help is a field like any other.
    {"Help", {"help"}, "--help"},
};

class PageOptionsTest : public ::testing::TestWithParam<PageRow> {};

TEST_P(PageOptionsTest, ReadsTheQueryString)
{
    const PageRow& row = GetParam();
    PageOptions options;
    // An empty result means the options were accepted; otherwise it holds the complaint.
    const std::optional<std::string> why = parsePageOptions(row.fields, options);
    if (row.complaint.empty()) {
        // The message after the assertion is evaluated only on failure, which is when there is a
        // text to dereference.
        ASSERT_FALSE(why) << *why;
        EXPECT_EQ(options.autoplay, row.expected.autoplay);
        EXPECT_EQ(options.startSeconds, row.expected.startSeconds);
        EXPECT_EQ(options.reportTimeline, row.expected.reportTimeline);
        EXPECT_EQ(options.stillSeconds, row.expected.stillSeconds);
        EXPECT_EQ(options.stillSize, row.expected.stillSize);
        return;
    }
    ASSERT_TRUE(why);
    // Matches at position 0 only: the line has to begin with the program's name.
    EXPECT_EQ(why->rfind("zolke: ", 0), 0u) << *why;
    EXPECT_NE(why->find(row.complaint), std::string::npos) << *why;
    EXPECT_EQ(why->find('\n'), std::string::npos) << "one line: " << *why;
}

INSTANTIATE_TEST_SUITE_P(Table, PageOptionsTest, ::testing::ValuesIn(pageRows), rowName<PageRow>);

// A bad value of an option the program has too: the page's line and the
// program's first line, word for word.
struct SameWordsRow {
    std::string name;
    std::vector<std::string> fields;
    std::vector<const char*> arguments;
};

// The two sides differ where their rules do: the program needs --capture before it accepts --at,
// and the page needs a size next to at. Each side is otherwise complete, so the bad value is what
// gets reported. The literal 99 counts on the show's music ending before that second.
const SameWordsRow sameWordsRows[] = {
    {"StartAfterTheEnd", {"start=99"}, {"--start=99"}},
    {"StartNotANumber", {"start=soon"}, {"--start=soon"}},
    {"SizeWithoutX", {"at=3", "size=1280"}, {"--capture", "d", "--at", "3", "--size=1280"}},
    {"AtNegative", {"at=-1", "size=64x36"}, {"--capture", "d", "--at=-1"}},
};

class PageOptionsWordsTest : public ::testing::TestWithParam<SameWordsRow> {};

TEST_P(PageOptionsWordsTest, SaysWhatTheProgramSays)
{
    const SameWordsRow& row = GetParam();
    PageOptions pageOptions;
    const std::optional<std::string> page = parsePageOptions(row.fields, pageOptions);
    ASSERT_TRUE(page);

    std::vector<const char*> argv{"zolke"};
    argv.insert(argv.end(), row.arguments.begin(), row.arguments.end());
    Options options;
    std::ostringstream out;
    std::ostringstream err;
    // Status 2 ensures that the error stream holds a complaint before its first line is compared.
    ASSERT_EQ(parseOptions(static_cast<int>(argv.size()), argv.data(), options, out, err), 2);
    // The program prints its usage after the complaint and the page does not, so only the first
    // line can match.
    const std::string program = err.str().substr(0, err.str().find('\n'));
    EXPECT_EQ(*page, program);
}

INSTANTIATE_TEST_SUITE_P(Table, PageOptionsWordsTest, ::testing::ValuesIn(sameWordsRows), rowName<SameWordsRow>);

} // namespace
