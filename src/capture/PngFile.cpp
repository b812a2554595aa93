/*
 * Encodes the picture in memory first and only then opens the file, so a picture that cannot be
 * encoded touches nothing on disk.
 */
#include "capture/PngFile.hpp"

// Our own copy of the encoder, private to this file: SFML carries one too
// when linked statically.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <cerrno>
#include <fstream>
#include <system_error>
#include <vector>

namespace {

// The encoder hands back the vector given to it as `context`; adding at the end keeps the bytes in
// order however many calls it makes.
void append(void* context, void* data, int size)
{
    auto* bytes = static_cast<std::vector<unsigned char>*>(context);
    const auto* first = static_cast<const unsigned char*>(data);
    bytes->insert(bytes->end(), first, first + size);
}

} // namespace

bool writePngFile(const sf::Image& image, const std::filesystem::path& path, std::string& why)
{
    const sf::Vector2u size = image.getSize();
    std::vector<unsigned char> encoded;
    // An empty picture is turned away before the encoder sees it. The last argument is the bytes
    // of a row: 100 pixels of 4 bytes make 400.
    if (size.x == 0 || size.y == 0 ||
        stbi_write_png_to_func(append, &encoded, static_cast<int>(size.x), static_cast<int>(size.y), 4,
                               image.getPixelsPtr(), static_cast<int>(size.x * 4)) == 0) {
        why = "the picture could not be encoded";
        return false;
    }
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(encoded.data()), static_cast<std::streamsize>(encoded.size()));
    // Closing flushes what is still buffered, so a full disk may show only here. The test after it
    // covers opening, writing and closing together.
    file.close();
    if (!file) {
        why = std::generic_category().message(errno);
        return false;
    }
    return true;
}
