#pragma once

#include <string>
#include <vector>

// How a Windows program's command line is written and its program found,
// as text: no system call, so both sides build it and the tests run
// anywhere. Strings are UTF-8; the characters these rules act on (space,
// tab, quote, backslash, semicolon) never occur inside a UTF-8 sequence of
// another character.

// One argument as the C runtime's command-line parser (and
// CommandLineToArgvW) reads it back: in quotes when it is empty or holds a
// space, a tab or a quote; inside quotes a quote and the backslashes before
// it escaped, and the backslashes before the closing quote doubled.
std::string quoteWindowsArgument(const std::string& argument);

// The command line of `arguments`, each quoted as needed, joined by spaces.
std::string windowsCommandLine(const std::vector<std::string>& arguments);

// The full paths at which `name` is looked for, in order, given the PATH
// variable `path` (';'-separated, entries possibly in quotes): `name` in
// each absolute entry, with ".exe" added when it has no extension. Empty
// and relative entries are skipped: they would name the working directory,
// where anything could be lying under that name.
std::vector<std::string> windowsPathCandidates(const std::string& path, const std::string& name);
