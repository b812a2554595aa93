/*
 * Splits the command line into option values, switches and positionals, then converts values on
 * request. The constructor rejects unknown options; the typed getters check a value's form and
 * range only when asked for it. Bad input is thrown as UsageError, which runTool turns into a
 * message, the usage text and an exit code.
 */
#include "CommandLine.hpp"

#include <iostream>

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace tools {

CommandLine::CommandLine(int argc, const char* const* argv, const std::set<std::string>& valueOptions,
                         const std::set<std::string>& switches)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.size() > 2 && arg.compare(0, 2, "--") == 0) {
            const std::string name = arg.substr(2);
            if (switches.count(name)) {
                // Kept in a set, so repeating a switch does no harm, unlike repeating a value
                // option.
                switchesSeen.insert(name);
                continue;
            }
            if (!valueOptions.count(name))
                throw UsageError("unknown option '" + arg + "'");
            if (i + 1 >= argc)
                throw UsageError("option '" + arg + "' needs a value");
            if (values.count(name))
                throw UsageError("option '" + arg + "' given twice");
            // Takes the next argument whatever it looks like, even one starting with dashes, and
            // steps past it.
            values[name] = argv[++i];
        } else if (arg.size() > 1 && arg[0] == '-' && !(arg[1] >= '0' && arg[1] <= '9')) {
            // A dash followed by a digit, such as -5, is a positional, and so is a lone dash. A
            // bare double dash ends up here.
            throw UsageError("unknown option '" + arg + "'");
        } else {
            positionals.push_back(arg);
        }
    }
}

bool CommandLine::has(const std::string& name) const
{
    return values.count(name) != 0 || switchesSeen.count(name) != 0;
}

std::string CommandLine::text(const std::string& name, const std::string& fallback) const
{
    const auto it = values.find(name);
    // An option given with an empty value returns that empty text, not the fallback.
    return it == values.end() ? fallback : it->second;
}

std::string CommandLine::required(const std::string& name) const
{
    const auto it = values.find(name);
    // An empty value counts as missing here.
    if (it == values.end() || it->second.empty())
        throw UsageError("option '--" + name + "' is required");
    return it->second;
}

long long CommandLine::integer(const std::string& name, long long fallback, long long lo, long long hi) const
{
    const auto it = values.find(name);
    // The fallback is returned as it is, without a check against lo and hi.
    if (it == values.end())
        return fallback;
    // strtoll sets errno on overflow but never clears it, so an older error would otherwise look
    // like a bad number.
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(it->second.c_str(), &end, 10);
    // The tests in turn catch overflow, text without digits, trailing characters as in 12x, and
    // values out of range.
    if (errno != 0 || end == it->second.c_str() || *end != '\0' || v < lo || v > hi)
        throw UsageError("option '--" + name + "' needs a whole number from " + std::to_string(lo) + " to " +
                         std::to_string(hi) + ", not '" + it->second + "'");
    return v;
}

std::uint64_t CommandLine::unsignedInteger(const std::string& name, std::uint64_t fallback) const
{
    const auto it = values.find(name);
    if (it == values.end())
        return fallback;
    errno = 0;
    char* end = nullptr;
    const unsigned long long v = std::strtoull(it->second.c_str(), &end, 10);
    // strtoull accepts a minus sign and wraps, turning -1 into the largest value without an error,
    // hence the test of the first character.
    if (errno != 0 || end == it->second.c_str() || *end != '\0' || it->second[0] == '-')
        throw UsageError("option '--" + name + "' needs a non-negative whole number, not '" + it->second + "'");
    return v;
}

double CommandLine::number(const std::string& name, double fallback, double lo, double hi) const
{
    const auto it = values.find(name);
    if (it == values.end())
        return fallback;
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(it->second.c_str(), &end);
    // strtod also parses nan and inf. A nan would pass both range comparisons, so isfinite has to
    // reject it.
    if (errno != 0 || end == it->second.c_str() || *end != '\0' || !std::isfinite(v) || v < lo || v > hi)
        throw UsageError("option '--" + name + "' needs a number from " + std::to_string(lo) + " to " +
                         std::to_string(hi) + ", not '" + it->second + "'");
    return v;
}

void parseSize(const std::string& text, int& width, int& height)
{
    const auto x = text.find('x');
    if (x == std::string::npos || x == 0 || x + 1 >= text.size())
        throw UsageError("a size is written WxH, for example 480x270, not '" + text + "'");
    char* end = nullptr;
    const long w = std::strtol(text.c_str(), &end, 10);
    // The width must end exactly at the x: in 480x270 parsing stops at index 3, while 48a0x270
    // stops early and is refused.
    if (end != text.c_str() + x)
        throw UsageError("a size is written WxH, for example 480x270, not '" + text + "'");
    const long h = std::strtol(text.c_str() + x + 1, &end, 10);
    if (*end != '\0' || w < 1 || h < 1 || w > 16384 || h > 16384)
        throw UsageError("a size needs two whole numbers from 1 to 16384, not '" + text + "'");
    // Assigned only after every check, so the caller's values stay unchanged when this throws.
    width = static_cast<int>(w);
    height = static_cast<int>(h);
}

// Runs the tool's body and returns its exit code. Usage errors and invalid arguments print the
// usage text and give 2, other standard exceptions give 1. The general handler must stay last, or
// it would catch the specific ones too.
int runTool(const char* name, const char* usage, int (*body)(int, char**), int argc, char** argv)
{
    try {
        return body(argc, argv);
    } catch (const UsageError& e) {
        std::cerr << name << ": " << e.what() << "\n" << usage;
        return 2;
    } catch (const std::invalid_argument& e) {
        std::cerr << name << ": " << e.what() << "\n" << usage;
        return 2;
    } catch (const std::exception& e) {
        std::cerr << name << ": " << e.what() << "\n";
        return 1;
    }
}

} // namespace tools
