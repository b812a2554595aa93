#pragma once

// Sizes written as text, "WxH" (for example 640x360): the program's --size
// and the content tools' alike. No GL, no SFML.

#include <optional>
#include <string_view>

namespace SizeText {

// The largest side a size may have, in pixels.
constexpr unsigned largestSide = 16384;

struct Size {
    unsigned width = 0;
    unsigned height = 0;
};

// Digits, one 'x', digits, nothing else, each side from 1 to largestSide;
// nothing otherwise.
constexpr std::optional<Size> parse(std::string_view text)
{
    const auto side = [](std::string_view digits) -> std::optional<unsigned> {
        if (digits.empty())
            return std::nullopt;
        unsigned value = 0;
        for (const char c : digits) {
            if (c < '0' || c > '9')
                return std::nullopt;
            value = value * 10 + static_cast<unsigned>(c - '0');
            if (value > largestSide)
                return std::nullopt;
        }
        if (value == 0)
            return std::nullopt;
        return value;
    };
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos)
        return std::nullopt;
    const std::optional<unsigned> width = side(text.substr(0, x));
    const std::optional<unsigned> height = side(text.substr(x + 1));
    if (!width || !height)
        return std::nullopt;
    return Size{*width, *height};
}

} // namespace SizeText
