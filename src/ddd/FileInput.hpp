#pragma once

#include <SFML/Graphics/Image.hpp>

#include <filesystem>
#include <string>

// The show's files are read through sf::FileInputStream, which opens a
// std::filesystem::path under any name (UTF-16 on Windows) and says nothing
// itself when it cannot: the show words that line.

namespace DDD {

// A path as the text messages show and other programs take: UTF-8.
std::string pathText(const std::filesystem::path& path);

// Decodes the picture at `path` into `image`. False, with one line on
// sf::err() naming the file after SFML's reason, when it cannot be opened or
// decoded; `image` is then unchanged.
bool loadImage(sf::Image& image, const std::filesystem::path& path);

} // namespace DDD
