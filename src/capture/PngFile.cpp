/*
 * Encodes a picture as PNG in memory first and opens the file only once that succeeded, so a
 * picture that cannot be encoded leaves `path` untouched.
 */
#include "capture/PngFile.hpp"

#include <cerrno>
#include <cstdint>
#include <fstream>
#include <optional>
#include <system_error>
#include <vector>

bool writePngFile(const sf::Image& image, const std::filesystem::path& path, std::string& why)
{
    const sf::Vector2u size = image.getSize();
    const std::optional<std::vector<std::uint8_t>> encoded =
        size.x == 0 || size.y == 0 ? std::nullopt : image.saveToMemory("png");
    if (!encoded) {
        why = "the picture could not be encoded";
        return false;
    }
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(encoded->data()), static_cast<std::streamsize>(encoded->size()));
    file.close();
    // Tested after close(), which flushes the last buffered bytes: one test covers opening,
    // writing and closing.
    if (!file) {
        why = std::generic_category().message(errno);
        return false;
    }
    return true;
}
