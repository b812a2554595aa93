#pragma once

#include <SFML/Graphics/Image.hpp>

#include <filesystem>
#include <string>

// Writes `image` as a PNG file at `path`, encoded by SFML. False, with `why`
// saying what failed, when it cannot be written whole; SFML's saveToFile
// would say it in three lines of its own, without the system's reason.
bool writePngFile(const sf::Image& image, const std::filesystem::path& path, std::string& why);
