#pragma once

#include <string>

// What a shell command did: its exit status (-1 when it did not exit) and
// what it wrote, its errors joined to its output.
struct CommandOutcome {
    int status;
    std::string output;
};

CommandOutcome runCommand(const std::string& command);
