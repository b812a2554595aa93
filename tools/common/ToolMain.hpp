#pragma once

// The frame of every tool's main(): its command line through CLI11 and how
// what goes wrong becomes a message and an exit status. Each tool keeps its
// own usage text, which is also its --help.

#include <CLI/CLI.hpp>

#include <functional>

namespace tools {

// Adds the option `name` ("--size") taking a size written WxH, for example
// 480x270, as facts/SizeText.hpp reads it.
CLI::Option* addSizeOption(CLI::App& app, const std::string& name, int& width, int& height);

// Accepts a whole number from 0 to 2^64 - 1 written without a sign, for
// unsigned values such as seeds (CLI11 alone would turn "-1" into the
// largest one, and let larger numbers through).
const CLI::Validator& unsignedWhole();

// Parses the command line into the options declared on `app`, then runs
// `body` and returns its status. --help prints `usage` on standard output
// (status 0). A wrong command line prints "NAME: what is wrong" and the
// usage on standard error (status 2), as does a std::invalid_argument from
// the body; any other failure of the body prints "NAME: what" (status 1).
int runTool(CLI::App& app, const char* name, const char* usage, int argc, char** argv,
            const std::function<int()>& body);

} // namespace tools
