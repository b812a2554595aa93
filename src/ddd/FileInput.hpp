#pragma once

#include <SFML/Graphics/Image.hpp>
#include <SFML/System/InputStream.hpp>

#include <filesystem>
#include <fstream>
#include <string>

namespace DDD {

// An SFML input stream over the file at a std::filesystem::path. SFML 2.5
// opens files by narrow names, which Windows reads in the ANSI code page:
// a folder named outside it would not open. A path opens under any name.
class FileInput : public sf::InputStream {
public:
    FileInput() = default;
    FileInput(const FileInput&) = delete;
    FileInput& operator=(const FileInput&) = delete;

    // False when the file cannot be opened for reading.
    bool open(const std::filesystem::path& path);

    sf::Int64 read(void* data, sf::Int64 size) override;
    sf::Int64 seek(sf::Int64 position) override;
    sf::Int64 tell() override;
    sf::Int64 getSize() override;

private:
    std::ifstream m_file;
    sf::Int64 m_size = -1;
};

// A path as the text messages show and other programs take: UTF-8.
std::string pathText(const std::filesystem::path& path);

// Decodes the picture at `path` into `image`. False, with one line on
// sf::err() naming the file after SFML's reason, when it cannot be opened or
// decoded; `image` is then unchanged.
bool loadImage(sf::Image& image, const std::filesystem::path& path);

} // namespace DDD
