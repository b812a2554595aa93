/*
 * Converts pictures between 8-bit files and rasters of floating-point RGBA, scales a picture to
 * fill a given size, and measures how far two pictures differ. Scaling works one axis at a time:
 * boxTaps turns each axis into a list of weighted source pixels per output pixel, and
 * resizeToCover applies the horizontal list, then the vertical one. Loading divides bytes by 255
 * and saving multiplies by it, so the arithmetic in between runs on values of 0 to 1.
 */
#include "common/Raster.hpp"

#include <SFML/Graphics/Image.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tools {

// A negative side counts as zero and gives an empty raster. The pixel count comes from the clamped
// w and h, so the class must declare them before pixels.
Raster::Raster(int width, int height, Rgba fill)
    : w(std::max(width, 0)), h(std::max(height, 0)),
      pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill)
{
}

Raster loadImage(const std::string& path)
{
    sf::Image image;
    if (!image.loadFromFile(path))
        throw std::runtime_error("cannot read the picture '" + path + "'");
    const sf::Vector2u size = image.getSize();
    if (size.x == 0 || size.y == 0)
        throw std::runtime_error("the picture '" + path + "' is empty");
    Raster raster(static_cast<int>(size.x), static_cast<int>(size.y));
    for (unsigned y = 0; y < size.y; ++y) {
        for (unsigned x = 0; x < size.x; ++x) {
            const sf::Color c = image.getPixel({x, y});
            raster.at(static_cast<int>(x), static_cast<int>(y)) = {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f,
                                                                   c.a / 255.0f};
        }
    }
    return raster;
}

// Clamps first, since a value outside 0..1 would not fit a byte, then rounds to nearest: 0.5 gives
// 127.5 and so 128. Rounding instead of truncating lets a loaded byte survive saving unchanged.
unsigned char toByte(float value)
{
    const float clamped = std::min(std::max(value, 0.0f), 1.0f);
    return static_cast<unsigned char>(std::lround(clamped * 255.0f));
}

void saveImage(const Raster& raster, const std::string& path)
{
    if (raster.empty())
        throw std::runtime_error("refusing to write the empty picture '" + path + "'");
    sf::Image image({static_cast<unsigned>(raster.width()), static_cast<unsigned>(raster.height())});
    for (int y = 0; y < raster.height(); ++y) {
        for (int x = 0; x < raster.width(); ++x) {
            const Rgba& p = raster.at(x, y);
            image.setPixel({static_cast<unsigned>(x), static_cast<unsigned>(y)},
                           sf::Color(toByte(p.r), toByte(p.g), toByte(p.b), toByte(p.a)));
        }
    }
    if (!image.saveToFile(path))
        throw std::runtime_error("cannot write the picture '" + path + "'");
}

namespace {

// For one axis: which source pixels overlap output pixel i, and by how much.
struct Tap {
    int index;
    // Overlap length in source pixels while the list is built, then a share of the whole; the
    // shares of one output pixel sum to 1.
    double weight;
};

// Shrinking 3 pixels to 2 with no offset gives scale 2/3, so output pixel 0 covers source 0 to
// 1.5: it takes pixel 0 with overlap 1 and pixel 1 with overlap 0.5, weighted 2/3 and 1/3.
std::vector<std::vector<Tap>> boxTaps(int sourceLength, int outputLength, double scale, double offset)
{
    // Output pixel i covers source coordinates [(i + offset) / scale, (i + 1 + offset) / scale).
    std::vector<std::vector<Tap>> taps(static_cast<std::size_t>(outputLength));
    for (int i = 0; i < outputLength; ++i) {
        const double lo = (i + offset) / scale;
        const double hi = (i + 1 + offset) / scale;
        // Both ends are clamped because rounding in the offset can push the range slightly past
        // the picture. The end is exclusive, hence the -1: a range ending at 2.0 stops at pixel 1.
        const int first = std::max(0, static_cast<int>(std::floor(lo)));
        const int last = std::min(sourceLength - 1, static_cast<int>(std::ceil(hi)) - 1);
        double total = 0.0;
        for (int s = first; s <= last; ++s) {
            const double overlap = std::min(hi, s + 1.0) - std::max(lo, static_cast<double>(s));
            if (overlap > 0.0) {
                taps[static_cast<std::size_t>(i)].push_back({s, overlap});
                total += overlap;
            }
        }
        // Dividing by the overlap actually found, not by the nominal width, keeps brightness even
        // where the range was clipped at a border.
        for (Tap& t : taps[static_cast<std::size_t>(i)])
            t.weight /= total;
    }
    return taps;
}

} // namespace

Raster resizeToCover(const Raster& source, int width, int height)
{
    if (source.empty() || width <= 0 || height <= 0)
        throw std::invalid_argument("resizeToCover needs a non-empty picture and a positive size");
    // The larger ratio makes both sides reach the target. For 400x300 into 480x270 the ratios are
    // 1.2 and 0.9; 1.2 gives 480x360, and offsetY becomes 45, cropping 45 output rows from top and
    // bottom.
    const double scale =
        std::max(static_cast<double>(width) / source.width(), static_cast<double>(height) / source.height());
    const double offsetX = (source.width() * scale - width) * 0.5;
    const double offsetY = (source.height() * scale - height) * 0.5;
    const auto tapsX = boxTaps(source.width(), width, scale, offsetX);
    const auto tapsY = boxTaps(source.height(), height, scale, offsetY);

    // Horizontal pass into a temporary of width x source height, then vertical.
    std::vector<double> rows(static_cast<std::size_t>(width) * static_cast<std::size_t>(source.height()) * 3u);
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < width; ++x) {
            double r = 0.0, g = 0.0, b = 0.0;
            // Colour is multiplied by alpha, so a transparent pixel adds black whatever colour it
            // stores.
            for (const Tap& t : tapsX[static_cast<std::size_t>(x)]) {
                const Rgba& p = source.at(t.index, y);
                r += t.weight * p.r * p.a;
                g += t.weight * p.g * p.a;
                b += t.weight * p.b * p.a;
            }
            const std::size_t i =
                (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3u;
            rows[i] = r;
            rows[i + 1] = g;
            rows[i + 2] = b;
        }
    }
    Raster out(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            double r = 0.0, g = 0.0, b = 0.0;
            for (const Tap& t : tapsY[static_cast<std::size_t>(y)]) {
                const std::size_t i = (static_cast<std::size_t>(t.index) * static_cast<std::size_t>(width) +
                                       static_cast<std::size_t>(x)) *
                                      3u;
                r += t.weight * rows[i];
                g += t.weight * rows[i + 1];
                b += t.weight * rows[i + 2];
            }
            // The sums already hold the picture laid over black, so the result is opaque and the
            // source's alpha is not carried over.
            out.at(x, y) = {static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), 1.0f};
        }
    }
    return out;
}

// Compares red, green and blue only; alpha has no influence. If every pixel differs by 0.3 in red
// alone, the result is sqrt(0.09 / 3), about 0.173.
double rmse(const Raster& a, const Raster& b)
{
    if (a.width() != b.width() || a.height() != b.height())
        throw std::invalid_argument("rmse needs two pictures of the same size");
    // Two empty pictures count as equal; without this the mean would divide zero by zero.
    if (a.empty())
        return 0.0;
    double sum = 0.0;
    for (std::size_t i = 0; i < a.data().size(); ++i) {
        const Rgba& p = a.data()[i];
        const Rgba& q = b.data()[i];
        const double dr = p.r - q.r, dg = p.g - q.g, db = p.b - q.b;
        sum += dr * dr + dg * dg + db * db;
    }
    return std::sqrt(sum / (3.0 * static_cast<double>(a.data().size())));
}

} // namespace tools
