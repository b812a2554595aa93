/*
 * Runs real programs behind a ProgramPipe and checks the exact words it gives for each way they
 * can end or fail to start. A pipe is started, may be written to, and is then closed; close()
 * waits for the program and turns its ending into success or a reason in `why`. The programs are
 * found on the PATH, and the first argument is the name the messages begin with.
 */
#include "platform/ProgramPipe.hpp"
#include "support/RowName.hpp"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <string>
#include <vector>

namespace {

struct EndingRow {
    std::string name;
    std::vector<std::string> arguments;
    // What close() says; empty when it reports success.
    std::string why;
};

void PrintTo(const EndingRow& row, std::ostream* out)
{
    *out << row.name;
}

class ProgramPipeEndingTest : public ::testing::TestWithParam<EndingRow> {};

// The program reads all it is given, then ends as the row says.
TEST_P(ProgramPipeEndingTest, CloseSaysHowTheProgramEnded)
{
    const EndingRow& row = GetParam();
    std::string why;
    const std::unique_ptr<ProgramPipe> pipe = ProgramPipe::start(row.arguments, why);
    ASSERT_NE(pipe, nullptr) << why;
    // More than the 65536 bytes a Linux pipe holds by default, so the write has to go on while the
    // program drains it.
    const std::string bytes(100000, 'x');
    EXPECT_TRUE(pipe->write(bytes.data(), bytes.size()));
    EXPECT_EQ(pipe->close(why), row.why.empty());
    EXPECT_EQ(why, row.why);
}

// Each cat reads to the end of its input before the shell goes on, so no write fails, and close()
// must shut the writing end before it waits. $$ is the shell's own process number: the last row
// kills the program itself.
const EndingRow endingRows[] = {
    {"ExitsWithZero", {"sh", "-c", "cat >/dev/null"}, ""},
    {"ExitsWithAnotherStatus", {"sh", "-c", "cat >/dev/null; exit 3"}, "sh ended with status 3"},
    {"Killed", {"sh", "-c", "cat >/dev/null; kill -KILL $$"}, "sh was killed (Killed)"},
};

INSTANTIATE_TEST_SUITE_P(Table, ProgramPipeEndingTest, ::testing::ValuesIn(endingRows), rowName<EndingRow>);

TEST(ProgramPipeTest, ProgramNotOnThePathIsNotStarted)
{
    std::string why;
    EXPECT_EQ(ProgramPipe::start({"zolke-no-such-program"}, why), nullptr);
    EXPECT_EQ(why, "zolke-no-such-program was not found on the PATH");
}

TEST(ProgramPipeTest, ProgramThatStopsReadingIsAFailureThoughItExitsWithZero)
{
    std::string why;
    const std::unique_ptr<ProgramPipe> pipe = ProgramPipe::start({"true"}, why);
    ASSERT_NE(pipe, nullptr) << why;
    // More than the pipe holds: the writes outlast the program.
    const std::string bytes(8 << 20, 'x');
    // Writing to a pipe without a reader raises SIGPIPE, which by default would end this test
    // process; the write must come back with false instead.
    EXPECT_FALSE(pipe->write(bytes.data(), bytes.size()));
    // The failed write outweighs the exit status of zero.
    EXPECT_FALSE(pipe->close(why));
    EXPECT_EQ(why, "true stopped reading");
}

TEST(ProgramPipeTest, ProgramReapedElsewhereIsAFailure)
{
    std::string why;
    const std::unique_ptr<ProgramPipe> pipe = ProgramPipe::start({"true"}, why);
    ASSERT_NE(pipe, nullptr) << why;
    // Another part of the process waits for every child, taking the
    // program's exit status before the pipe can.
    int status = 0;
    // Waits until the child has ended and takes its status, so the wait inside close() finds no
    // child left.
    ASSERT_GT(waitpid(-1, &status, 0), 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_FALSE(pipe->close(why));
    EXPECT_EQ(why, "true could not be waited for (No child processes)");
}

TEST(ProgramPipeTest, CloseTwiceIsAFailure)
{
    std::string why;
    const std::unique_ptr<ProgramPipe> pipe = ProgramPipe::start({"true"}, why);
    ASSERT_NE(pipe, nullptr) << why;
    ASSERT_TRUE(pipe->close(why)) << why;
    EXPECT_FALSE(pipe->close(why));
    EXPECT_EQ(why, "true was closed already");
}

} // namespace
