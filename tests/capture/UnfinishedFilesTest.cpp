/*
 * Follows output files from a first probe to their final name. UnfinishedFiles works on a
 * ".partial" name beside the wanted one; finish moves that to the final name, and what was never
 * finished goes away with the object, registered scratch files included.
 */
#include "capture/UnfinishedFiles.hpp"
#include "support/ErrCapture.hpp"
#include "support/ResDirectory.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

void touch(const fs::path& path)
{
    std::ofstream(path) << "bytes";
}

TEST(UnfinishedFilesTest, OnlyFinishedFilesOutliveTheCapture)
{
    ResDirectory directory;
    {
        // The inner scope matters: the clean-up comes with the destructor, so the checks have to
        // wait until after the brace.
        UnfinishedFiles unfinished;
        ASSERT_TRUE(unfinished.probe("kept.png"));
        ASSERT_TRUE(unfinished.probe("dropped.png"));
        EXPECT_TRUE(fs::exists("dropped.png.partial"));
        touch(unfinished.partial("kept.png"));
        unfinished.addScratch({"pass.log", "pass.log.mbtree"});
        touch("pass.log");
        touch("pass.log.mbtree");
        ASSERT_TRUE(unfinished.finish("kept.png"));
    }
    EXPECT_TRUE(fs::exists("kept.png"));
    for (const char* gone : {"kept.png.partial", "dropped.png.partial", "pass.log", "pass.log.mbtree"})
        EXPECT_FALSE(fs::exists(gone)) << gone;
}

TEST(UnfinishedFilesTest, EachFailureIsOneLineNamingTheFile)
{
    ResDirectory directory;
    UnfinishedFiles unfinished;
    {
        ErrCapture err;
        // The directory does not exist, so the partial file cannot be created.
        EXPECT_FALSE(unfinished.probe("missing/show.mp4"));
        EXPECT_EQ(err.text(), "Cannot write missing/show.mp4.partial: No such file or directory.\n");
    }
    {
        ErrCapture err;
        // No probe came first, so there is nothing to rename.
        EXPECT_FALSE(unfinished.finish("never-written.png"));
        EXPECT_EQ(err.count("\n"), 1) << err.text();
        EXPECT_EQ(err.count("Cannot rename never-written.png.partial to never-written.png: "), 1) << err.text();
    }
}

} // namespace
