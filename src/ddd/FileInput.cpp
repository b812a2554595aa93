/*
 * Lets SFML read a file opened by a filesystem path, through a standard stream behind SFML's
 * stream interface. The calls that read or move clear the stream's state first, since running into
 * the end would otherwise make the next one fail. loadImage() puts the stream to use for pictures.
 */
#include "ddd/FileInput.hpp"

#include <SFML/System/Err.hpp>

#include <ostream>

namespace DDD {

bool FileInput::open(const std::filesystem::path& path)
{
    m_file.close();
    // Closing a stream that was not open sets its fail bit, and an earlier file may have left
    // others.
    m_file.clear();
    m_file.open(path, std::ios::binary);
    // Stays -1 when opening fails, so getSize() does not report the size of the file before.
    m_size = -1;
    if (!m_file)
        return false;
    m_file.seekg(0, std::ios::end);
    m_size = static_cast<sf::Int64>(m_file.tellg());
    m_file.seekg(0, std::ios::beg);
    return m_size >= 0 && m_file.good();
}

sf::Int64 FileInput::read(void* data, sf::Int64 size)
{
    if (!m_file.is_open() || size < 0)
        return -1;
    m_file.clear();
    m_file.read(static_cast<char*>(data), static_cast<std::streamsize>(size));
    // A short read is no error: 16 bytes asked with 10 left returns 10, and at the end 0.
    return static_cast<sf::Int64>(m_file.gcount());
}

sf::Int64 FileInput::seek(sf::Int64 position)
{
    if (!m_file.is_open() || position < 0)
        return -1;
    m_file.clear();
    m_file.seekg(static_cast<std::streamoff>(position));
    return m_file ? position : -1;
}

sf::Int64 FileInput::tell()
{
    if (!m_file.is_open())
        return -1;
    m_file.clear();
    return static_cast<sf::Int64>(m_file.tellg());
}

sf::Int64 FileInput::getSize()
{
    return m_size;
}

std::string pathText(const std::filesystem::path& path)
{
    // UTF-8 on every system, whatever the code page. The conversion to std::string holds in C++17;
    // from C++20 u8string() returns another type.
    return path.u8string();
}

bool loadImage(sf::Image& image, const std::filesystem::path& path)
{
    FileInput file;
    if (!file.open(path)) {
        sf::err() << "Cannot open " << pathText(path) << "." << std::endl;
        return false;
    }
    // Decoded apart, so that the caller's image keeps its content when reading fails.
    sf::Image decoded;
    if (!decoded.loadFromStream(file)) {
        sf::err() << "Cannot read the picture " << pathText(path) << " (SFML says why above)." << std::endl;
        return false;
    }
    image = std::move(decoded);
    return true;
}

} // namespace DDD
