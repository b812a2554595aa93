#pragma once

// A small command-line parser shared by the tools: positional arguments and
// "--name value" options, each option named up front so that a misspelt one
// is an error rather than silently ignored. Errors are thrown as
// UsageError; the tools print them with their usage line and exit 2.

#include <cstdint>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace tools {

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class CommandLine {
public:
    // valueOptions take a value ("--out FILE"); switches take none ("--quiet").
    CommandLine(int argc, const char* const* argv, const std::set<std::string>& valueOptions,
                const std::set<std::string>& switches = {});

    const std::vector<std::string>& positional() const { return positionals; }
    bool has(const std::string& name) const;

    std::string text(const std::string& name, const std::string& fallback) const;
    std::string required(const std::string& name) const;
    long long integer(const std::string& name, long long fallback, long long lo, long long hi) const;
    std::uint64_t unsignedInteger(const std::string& name, std::uint64_t fallback) const;
    double number(const std::string& name, double fallback, double lo, double hi) const;

private:
    std::vector<std::string> positionals;
    std::map<std::string, std::string> values;
    std::set<std::string> switchesSeen;
};

// Parses "WxH" (for example "480x270"); throws UsageError.
void parseSize(const std::string& text, int& width, int& height);

// A tool's main(): runs `body`, and turns what it throws into a message on
// stderr prefixed with the tool's name and an exit status: 2 with the usage
// text for a usage error (or an invalid argument), 1 for any other failure.
int runTool(const char* name, const char* usage, int (*body)(int, char**), int argc, char** argv);

} // namespace tools
