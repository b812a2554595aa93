/*
 * Checks where ResFolder::find looks for a folder named Res and how ResFolder::file names the
 * files in it. The find tests build real folders under the current directory, so they need write
 * access there. The naming test changes the folder that ResFolder remembers between calls and puts
 * it back at its end, so that later tests in the same process start from the default.
 */
#include "scenes/ResFolder.hpp"
#include "support/RowName.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;

// Folders under the test's working directory: "working" and "program",
// each with a Res/ folder, a file named Res, or nothing.
enum class Holds { Folder, FileNamedRes, Nothing };

struct FindRow {
    std::string name;
    Holds working;
    Holds program;
    // "working", "program" or "" for none.
    std::string chosen;
};

// Brings a folder to a known state. Clearing it first matters, as leftovers of an earlier run
// could hold a Res that the row says is absent.
void make(const fs::path& folder, Holds holds)
{
    fs::remove_all(folder);
    fs::create_directories(folder);
    if (holds == Holds::Folder)
        fs::create_directory(folder / "Res");
    if (holds == Holds::FileNamedRes)
        std::ofstream(folder / "Res") << "not a folder";
}

void PrintTo(const FindRow& row, std::ostream* out)
{
    *out << row.name;
}

class ResFolderFindTest : public ::testing::TestWithParam<FindRow> {};

// The result is the folder that contains Res, not Res itself. Each row works in a folder of its
// own name, so rows do not disturb one another.
TEST_P(ResFolderFindTest, WorkingDirectoryFirstThenBesideTheProgram)
{
    const fs::path root = fs::current_path() / "res-folder" / GetParam().name;
    make(root / "working", GetParam().working);
    make(root / "program", GetParam().program);
    const std::optional<fs::path> found = ResFolder::find(root / "working", root / "program");
    // The found path is dereferenced only if the expectation fails, and then it holds a value.
    if (GetParam().chosen.empty())
        EXPECT_FALSE(found.has_value()) << *found;
    else
        EXPECT_EQ(found, root / GetParam().chosen);
}

// In two rows a plain file named Res stands where the folder should be: once the search must move
// on to the program's folder, once it must end with nothing.
const FindRow findRows[] = {
    {"BothHoldRes", Holds::Folder, Holds::Folder, "working"},
    {"OnlyTheWorkingDirectory", Holds::Folder, Holds::Nothing, "working"},
    {"OnlyBesideTheProgram", Holds::Nothing, Holds::Folder, "program"},
    {"AFileNamedResIsNoFolder", Holds::FileNamedRes, Holds::Folder, "program"},
    {"Neither", Holds::Nothing, Holds::FileNamedRes, ""},
};

INSTANTIATE_TEST_SUITE_P(Table, ResFolderFindTest, ::testing::ValuesIn(findRows), rowName<FindRow>);

TEST(ResFolderTest, UnknownProgramFolderIsNotSearched)
{
    const fs::path root = fs::current_path() / "res-folder" / "unknown-program";
    make(root, Holds::Nothing);
    // With a real Res in the current directory, joining an empty program path with Res would find
    // it. Without this folder the test would pass whether or not the empty path is refused.
    fs::create_directories("Res");
    // An empty path would otherwise stand for the working directory itself.
    EXPECT_FALSE(ResFolder::find(root, fs::path()).has_value());
}

TEST(ResFolderTest, FilesAreNamedAsMessagesShowThem)
{
    EXPECT_EQ(ResFolder::file("logo.png").u8string(), "Res/logo.png");
    const fs::path beside = fs::u8path("/opt/Ωμέγα 日本");
    // From here on, file names start at this folder. The checks that follow do not end the test on
    // failure, so the reset below is still reached.
    ResFolder::use(beside);
    EXPECT_EQ(ResFolder::file("logo.png"), beside / "Res" / "logo.png");
    // An empty path brings back the relative names.
    ResFolder::use({});
    EXPECT_EQ(ResFolder::file("audio.wav").u8string(), "Res/audio.wav");
}

} // namespace
