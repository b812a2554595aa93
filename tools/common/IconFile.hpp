#pragma once

// Windows icon files (.ico): one file holding a picture at several sizes,
// from which Windows picks the one it shows.

#include "common/Raster.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

// The file's bytes: a directory of the square `pictures` (sides 1..256),
// then each as a 32-bit BGRA bitmap bottom row first with its 1-bit mask
// (set where a pixel is fully transparent), the form every Windows reads.
// Throws std::invalid_argument for a picture that is not square or too big.
std::vector<std::uint8_t> iconBytes(const std::vector<Raster>& pictures);

// Writes iconBytes(pictures) to `path`. Throws on failure.
void saveIcon(const std::vector<Raster>& pictures, const std::string& path);

} // namespace tools
