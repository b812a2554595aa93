/*
 * Reads or writes a whole file in one call, in binary mode so that no line endings are translated.
 */
#include "common/BinaryFile.hpp"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace tools {

std::vector<std::uint8_t> readBinaryFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot open '" + path + "'");
    // The extra parentheses keep this from being parsed as a function declaration. An empty file
    // gives an empty vector.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Reaching the end of the file doesn't set bad(); a real read error does.
    if (file.bad())
        throw std::runtime_error("cannot read '" + path + "'");
    return bytes;
}

void writeBinaryFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    // Truncation drops the old contents at once, even if the write then fails.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file)
        throw std::runtime_error("cannot create '" + path + "'");
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file)
        throw std::runtime_error("cannot write '" + path + "'");
}

} // namespace tools
