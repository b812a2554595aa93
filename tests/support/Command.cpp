/*
 * Runs a shell command and collects its joined output through a pipe.
 */
#include "support/Command.hpp"

#include <cstdio>

#include <sys/wait.h>

CommandOutcome runCommand(const std::string& command)
{
    const std::string line = command + " 2>&1";
    FILE* pipe = popen(line.c_str(), "r");
    std::string output;
    char chunk[4096];
    std::size_t read = 0;
    while (pipe != nullptr && (read = std::fread(chunk, 1, sizeof chunk, pipe)) > 0)
        output.append(chunk, read);
    // A failed popen leaves -1, which WIFEXITED rejects, so the outcome's status is -1 too.
    const int status = pipe != nullptr ? pclose(pipe) : -1;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}
