/*
 * Turns paths into UTF-8 text and decodes pictures through a stream opened from the path itself,
 * each failure ending in one line that names the file.
 */
#include "ddd/FileInput.hpp"

#include <SFML/System/Err.hpp>
#include <SFML/System/FileInputStream.hpp>

#include <ostream>

namespace DDD {

std::string pathText(const std::filesystem::path& path)
{
    return path.u8string();
}

bool loadImage(sf::Image& image, const std::filesystem::path& path)
{
    // Image::loadFromFile would name the file in three lines of its own.
    sf::FileInputStream file;
    if (!file.open(path)) {
        sf::err() << "Cannot open " << pathText(path) << "." << std::endl;
        return false;
    }
    // Decoded apart and moved over on success, so a failed read leaves the caller's picture alone.
    sf::Image decoded;
    if (!decoded.loadFromStream(file)) {
        sf::err() << "Cannot read the picture " << pathText(path) << " (SFML says why above)." << std::endl;
        return false;
    }
    image = std::move(decoded);
    return true;
}

} // namespace DDD
