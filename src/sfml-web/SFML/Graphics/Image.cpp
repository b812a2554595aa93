#include <SFML/Graphics/Image.hpp>
#include <SFML/System/Err.hpp>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb_image.h>

#include <algorithm>
#include <cstring>
#include <ostream>

namespace sf {

namespace {

// stb_image reads through the stream, as SFML's loader does.
int readStream(void* user, char* data, int size)
{
    return static_cast<int>(static_cast<InputStream*>(user)->read(data, size));
}

void skipStream(void* user, int size)
{
    InputStream& stream = *static_cast<InputStream*>(user);
    stream.seek(stream.tell() + size);
}

int streamEnded(void* user)
{
    InputStream& stream = *static_cast<InputStream*>(user);
    return stream.tell() >= stream.getSize();
}

} // namespace

void Image::create(unsigned int width, unsigned int height, const Color& color)
{
    if (width == 0 || height == 0) {
        m_pixels.clear();
        m_size = Vector2u();
        return;
    }
    std::vector<Uint8> pixels(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t at = 0; at < pixels.size(); at += 4) {
        pixels[at] = color.r;
        pixels[at + 1] = color.g;
        pixels[at + 2] = color.b;
        pixels[at + 3] = color.a;
    }
    m_pixels.swap(pixels);
    m_size = Vector2u(width, height);
}

void Image::create(unsigned int width, unsigned int height, const Uint8* pixels)
{
    if (pixels == nullptr || width == 0 || height == 0) {
        m_pixels.clear();
        m_size = Vector2u();
        return;
    }
    m_pixels.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
    m_size = Vector2u(width, height);
}

bool Image::loadFromStream(InputStream& stream)
{
    m_pixels.clear();
    m_size = Vector2u();
    stream.seek(0);
    const stbi_io_callbacks callbacks{readStream, skipStream, streamEnded};
    int width = 0;
    int height = 0;
    int channels = 0;
    unsigned char* decoded = stbi_load_from_callbacks(&callbacks, &stream, &width, &height, &channels, STBI_rgb_alpha);
    if (decoded == nullptr) {
        err() << "Failed to load image from stream. Reason: " << stbi_failure_reason() << std::endl;
        return false;
    }
    create(static_cast<unsigned>(width), static_cast<unsigned>(height), decoded);
    stbi_image_free(decoded);
    return true;
}

void Image::copy(const Image& source, unsigned int destX, unsigned int destY, const IntRect& sourceRect,
                 bool applyAlpha)
{
    if (source.m_size.x == 0 || source.m_size.y == 0 || m_size.x == 0 || m_size.y == 0)
        return;
    IntRect rect = sourceRect;
    if (rect.width == 0 || rect.height == 0) {
        rect = IntRect(0, 0, static_cast<int>(source.m_size.x), static_cast<int>(source.m_size.y));
    } else {
        rect.left = std::max(rect.left, 0);
        rect.top = std::max(rect.top, 0);
        rect.width = std::min(rect.width, static_cast<int>(source.m_size.x));
        rect.height = std::min(rect.height, static_cast<int>(source.m_size.y));
    }
    int width = rect.width;
    int height = rect.height;
    if (destX + width > m_size.x)
        width = static_cast<int>(m_size.x - destX);
    if (destY + height > m_size.y)
        height = static_cast<int>(m_size.y - destY);
    if (width <= 0 || height <= 0)
        return;

    const std::size_t sourceStride = static_cast<std::size_t>(source.m_size.x) * 4;
    const std::size_t stride = static_cast<std::size_t>(m_size.x) * 4;
    const Uint8* from = source.m_pixels.data() + (rect.left + static_cast<std::size_t>(rect.top) * source.m_size.x) * 4;
    Uint8* to = m_pixels.data() + (destX + static_cast<std::size_t>(destY) * m_size.x) * 4;
    for (int row = 0; row < height; ++row, from += sourceStride, to += stride) {
        if (!applyAlpha) {
            std::memcpy(to, from, static_cast<std::size_t>(width) * 4);
            continue;
        }
        for (int column = 0; column < width; ++column) {
            const Uint8* src = from + column * 4;
            Uint8* dst = to + column * 4;
            const int alpha = src[3];
            dst[0] = static_cast<Uint8>((src[0] * alpha + dst[0] * (255 - alpha)) / 255);
            dst[1] = static_cast<Uint8>((src[1] * alpha + dst[1] * (255 - alpha)) / 255);
            dst[2] = static_cast<Uint8>((src[2] * alpha + dst[2] * (255 - alpha)) / 255);
            dst[3] = static_cast<Uint8>(alpha + dst[3] * (255 - alpha) / 255);
        }
    }
}

Color Image::getPixel(unsigned int x, unsigned int y) const
{
    const Uint8* pixel = &m_pixels[(x + static_cast<std::size_t>(y) * m_size.x) * 4];
    return Color(pixel[0], pixel[1], pixel[2], pixel[3]);
}

const Uint8* Image::getPixelsPtr() const
{
    if (m_pixels.empty()) {
        err() << "Trying to access the pixels of an empty image" << std::endl;
        return nullptr;
    }
    return m_pixels.data();
}

void Image::flipHorizontally()
{
    const std::size_t rowSize = static_cast<std::size_t>(m_size.x) * 4;
    for (std::size_t y = 0; y < m_size.y; ++y) {
        Uint8* left = m_pixels.data() + y * rowSize;
        Uint8* right = left + rowSize - 4;
        for (std::size_t x = 0; x < m_size.x / 2; ++x, left += 4, right -= 4)
            std::swap_ranges(left, left + 4, right);
    }
}

} // namespace sf
