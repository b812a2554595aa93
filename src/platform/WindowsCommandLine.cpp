/*
 * Builds, as plain text, the command line that a Windows program will split back into its
 * arguments, and the list of paths where that program may be found. windowsCommandLine() passes
 * each argument through quoteWindowsArgument(); windowsPathCandidates() works apart from them and
 * never looks at the disk, so a candidate need not exist.
 */
#include "platform/WindowsCommandLine.hpp"

#include <algorithm>

namespace {

// "C:\..." or "C:/...", or a UNC name "\\server\share\...".
bool isAbsolute(const std::string& entry)
{
    const bool drive = entry.size() >= 3 && entry[1] == ':' && (entry[2] == '\\' || entry[2] == '/');
    const bool unc = entry.size() >= 3 && entry[0] == '\\' && entry[1] == '\\';
    return drive || unc;
}

// A dot that starts the name or has a slash after it does not count: .tool and v1.2\tool have no
// extension.
bool hasExtension(const std::string& name)
{
    const std::size_t dot = name.rfind('.');
    return dot != std::string::npos && dot > 0 && name.find_first_of("\\/", dot) == std::string::npos;
}

} // namespace

std::string quoteWindowsArgument(const std::string& argument)
{
    if (!argument.empty() && argument.find_first_of(" \t\"") == std::string::npos)
        return argument;
    std::string result = "\"";
    std::size_t backslashes = 0;
    for (const char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // Backslashes are held back until the next character shows their role: before a quote, two
        // become five (2 * 2 + 1), the last one escaping the quote; before anything else they stay
        // two.
        result.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
        backslashes = 0;
        result += c;
    }
    result.append(2 * backslashes, '\\');
    return result + "\"";
}

std::string windowsCommandLine(const std::vector<std::string>& arguments)
{
    std::string line;
    for (const std::string& argument : arguments)
        line += (line.empty() ? "" : " ") + quoteWindowsArgument(argument);
    return line;
}

std::vector<std::string> windowsPathCandidates(const std::string& path, const std::string& name)
{
    const std::string file = hasExtension(name) ? name : name + ".exe";
    std::vector<std::string> candidates;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find(';', start);
        if (end == std::string::npos)
            end = path.size();
        std::string entry = path.substr(start, end - start);
        start = end + 1;
        entry.erase(std::remove(entry.begin(), entry.end(), '"'), entry.end());
        if (!isAbsolute(entry))
            continue;
        // An absolute entry has at least three characters, so back() has one to read.
        const char last = entry.back();
        candidates.push_back(entry + (last == '\\' || last == '/' ? "" : "\\") + file);
    }
    return candidates;
}
