#pragma once

// Whole files as bytes. Errors are thrown as std::runtime_error naming the path.

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

std::vector<std::uint8_t> readBinaryFile(const std::string& path);
void writeBinaryFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

} // namespace tools
