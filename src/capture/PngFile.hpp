#pragma once

#include <SFML/Graphics/Image.hpp>

#include <filesystem>
#include <string>

// Writes `image` as a PNG file at `path`, which may name a folder outside
// Windows' ANSI code page (SFML 2.5's saveToFile takes a narrow name).
// False, with `why` saying what failed, when it cannot be written whole.
bool writePngFile(const sf::Image& image, const std::filesystem::path& path, std::string& why);
