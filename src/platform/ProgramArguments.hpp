#pragma once

#include <string>
#include <vector>

// The program's command line as UTF-8 arguments, the program's name first.
// On Windows they are read from the wide command line, so names outside the
// ANSI code page arrive whole (main's `argv` has them replaced by '?'); on
// Linux they are `argv` as given.
std::vector<std::string> programArguments(int argc, char** argv);
