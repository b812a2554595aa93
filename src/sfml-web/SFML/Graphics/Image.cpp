/*
 * Builds, decodes and edits RGBA pictures held in one byte vector, four bytes a pixel, row after
 * row. Both resize methods set pixels and size together, so the vector holds width x height x 4
 * bytes, or nothing with a size of 0 x 0; the constructors and the PNG loader go through them.
 * Loading gives stb_image three callbacks that pass its reads, skips and end checks on to the
 * InputStream. The pixel methods then index into the vector by that size.
 */
#include <SFML/Graphics/Image.hpp>
#include <SFML/System/Err.hpp>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb_image.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <ostream>

namespace sf {

namespace {

// stb_image reads through the stream, as SFML's loader does.
int readStream(void* user, char* data, int size)
{
    const std::optional<std::size_t> count =
        static_cast<InputStream*>(user)->read(data, static_cast<std::size_t>(size));
    return count ? static_cast<int>(*count) : -1;
}

void skipStream(void* user, int size)
{
    InputStream& stream = *static_cast<InputStream*>(user);
    // The decoder may pass a negative size to step back, so the sum is signed: at 10, a skip of -4
    // seeks to 6.
    if (const std::optional<std::size_t> at = stream.tell())
        static_cast<void>(stream.seek(static_cast<std::size_t>(static_cast<long long>(*at) + size)));
}

int streamEnded(void* user)
{
    InputStream& stream = *static_cast<InputStream*>(user);
    const std::optional<std::size_t> at = stream.tell();
    const std::optional<std::size_t> size = stream.getSize();
    // An unknown position or size counts as the end, so the decoder stops asking for more.
    return !at || !size || *at >= *size;
}

} // namespace

Image::Image(Vector2u size, Color color)
{
    resize(size, color);
}

Image::Image(Vector2u size, const std::uint8_t* pixels)
{
    resize(size, pixels);
}

void Image::resize(Vector2u size, Color color)
{
    if (size.x == 0 || size.y == 0) {
        // Swapping with an empty vector releases the memory, which clear() would keep.
        std::vector<std::uint8_t>().swap(m_pixels);
        m_size = {};
        return;
    }
    // Filled apart from the image, so a failed allocation leaves the old pixels and size as they
    // were.
    std::vector<std::uint8_t> pixels(std::size_t{size.x} * std::size_t{size.y} * 4);
    for (std::size_t at = 0; at < pixels.size(); at += 4) {
        pixels[at] = color.r;
        pixels[at + 1] = color.g;
        pixels[at + 2] = color.b;
        pixels[at + 3] = color.a;
    }
    m_pixels = std::move(pixels);
    m_size = size;
}

void Image::resize(Vector2u size, const std::uint8_t* pixels)
{
    if (pixels == nullptr || size.x == 0 || size.y == 0) {
        std::vector<std::uint8_t>().swap(m_pixels);
        m_size = {};
        return;
    }
    m_pixels.assign(pixels, pixels + std::size_t{size.x} * std::size_t{size.y} * 4);
    m_size = size;
}

bool Image::loadFromStream(InputStream& stream)
{
    // The stream may already have been read from, and the PNG signature stands at its start.
    if (!stream.seek(0)) {
        err() << "Failed to seek image stream" << std::endl;
        return false;
    }
    const stbi_io_callbacks callbacks{readStream, skipStream, streamEnded};
    int width = 0;
    int height = 0;
    int channels = 0;
    // The pointer frees the decoder's buffer on each way out. STBI_rgb_alpha asks for four
    // channels whatever the PNG holds, as resize() expects; `channels` only receives the PNG's own
    // count.
    const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> decoded(
        stbi_load_from_callbacks(&callbacks, &stream, &width, &height, &channels, STBI_rgb_alpha), &stbi_image_free);
    if (decoded == nullptr) {
        err() << "Failed to load image from stream. Reason: " << stbi_failure_reason() << std::endl;
        return false;
    }
    resize({static_cast<unsigned>(width), static_cast<unsigned>(height)}, decoded.get());
    return true;
}

bool Image::copy(const Image& source, Vector2u dest, const IntRect& sourceRect, bool applyAlpha)
{
    if (source.m_size.x == 0 || source.m_size.y == 0 || m_size.x == 0 || m_size.y == 0)
        return false;
    if (sourceRect.position.x < 0 || sourceRect.position.y < 0 || sourceRect.size.x < 0 || sourceRect.size.y < 0)
        return false;
    Rect<unsigned int> rect(sourceRect);
    // One zero side is enough to select the whole source, and the position is then ignored.
    // Otherwise the sums cannot wrap, since each term comes from a non-negative int.
    if (rect.size.x == 0 || rect.size.y == 0)
        rect = Rect<unsigned int>({0, 0}, source.m_size);
    else if (source.m_size.x < rect.position.x + rect.size.x || source.m_size.y < rect.position.y + rect.size.y)
        return false;
    if (m_size.x <= dest.x || m_size.y <= dest.y)
        return false;

    // Clips to the room left: a 50-wide rectangle put at x = 80 in a 100-wide image copies 20
    // columns. The check above keeps these subtractions from wrapping.
    const Vector2u size(std::min(m_size.x - dest.x, rect.size.x), std::min(m_size.y - dest.y, rect.size.y));
    const std::size_t sourceStride = std::size_t{source.m_size.x} * 4;
    const std::size_t stride = std::size_t{m_size.x} * 4;
    const std::uint8_t* from =
        source.m_pixels.data() + (rect.position.x + std::size_t{rect.position.y} * source.m_size.x) * 4;
    std::uint8_t* to = m_pixels.data() + (dest.x + std::size_t{dest.y} * m_size.x) * 4;
    for (unsigned row = 0; row < size.y; ++row, from += sourceStride, to += stride) {
        if (!applyAlpha) {
            std::memcpy(to, from, std::size_t{size.x} * 4);
            continue;
        }
        for (unsigned column = 0; column < size.x; ++column) {
            const std::uint8_t* src = from + column * 4;
            std::uint8_t* dst = to + column * 4;
            const std::uint8_t srcAlpha = src[3];
            const std::uint8_t dstAlpha = dst[3];
            // Two half-covered pixels of alpha 128 give 128 + 128 - 64 = 192. The result is never
            // below srcAlpha nor above 255, so the weight outAlpha - srcAlpha below cannot be
            // negative.
            const auto outAlpha = static_cast<std::uint8_t>(srcAlpha + dstAlpha - srcAlpha * dstAlpha / 255);
            dst[3] = outAlpha;
            // Colours are weighted by their share of the new alpha: 255 over 0 in the case above
            // gives 255 * 128 / 192 = 170. Zero alpha would divide by zero, so the source colour
            // is taken as it is.
            for (int k = 0; k < 3; ++k)
                dst[k] = outAlpha != 0
                             ? static_cast<std::uint8_t>((src[k] * srcAlpha + dst[k] * (outAlpha - srcAlpha)) / outAlpha)
                             : src[k];
        }
    }
    return true;
}

void Image::setPixel(Vector2u coords, Color color)
{
    // In a 10-wide image, (3, 2) starts at byte (3 + 2 * 10) * 4 = 92. The caller keeps coords
    // inside the image.
    std::uint8_t* pixel = &m_pixels[(coords.x + std::size_t{coords.y} * m_size.x) * 4];
    pixel[0] = color.r;
    pixel[1] = color.g;
    pixel[2] = color.b;
    pixel[3] = color.a;
}

Color Image::getPixel(Vector2u coords) const
{
    const std::uint8_t* pixel = &m_pixels[(coords.x + std::size_t{coords.y} * m_size.x) * 4];
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

// A later resize or load can leave the returned pointer stale.
const std::uint8_t* Image::getPixelsPtr() const
{
    if (m_pixels.empty()) {
        err() << "Trying to access the pixels of an empty image" << std::endl;
        return nullptr;
    }
    return m_pixels.data();
}

void Image::flipHorizontally()
{
    const std::size_t rowSize = std::size_t{m_size.x} * 4;
    for (std::size_t y = 0; y < m_size.y; ++y) {
        std::uint8_t* left = m_pixels.data() + y * rowSize;
        std::uint8_t* right = left + rowSize - 4;
        // The two pointers meet in the middle: a 5-wide row makes two swaps and its centre pixel
        // stays.
        for (std::size_t x = 0; x < m_size.x / 2; ++x, left += 4, right -= 4)
            std::swap_ranges(left, left + 4, right);
    }
}

} // namespace sf
