/*
 * Holds a colour as four plain bytes that can be built, copied and compared at compile time.
 */
#pragma once

#include <cstdint>

namespace sf {

// An RGBA colour of 8-bit channels; opaque black by default.
class Color {
public:
    constexpr Color() = default;
    constexpr Color(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha = 255)
        : r(red), g(green), b(blue), a(alpha)
    {
    }

    static const Color Black;
    static const Color Transparent;

    std::uint8_t r{};
    std::uint8_t g{};
    std::uint8_t b{};
    std::uint8_t a{255};
};

// Defined outside the class because Color is still incomplete within its own body, where a
// constant of that type can only be declared.
inline constexpr Color Color::Black{0, 0, 0};
inline constexpr Color Color::Transparent{0, 0, 0, 0};

[[nodiscard]] constexpr bool operator==(Color left, Color right)
{
    return left.r == right.r && left.g == right.g && left.b == right.b && left.a == right.a;
}

[[nodiscard]] constexpr bool operator!=(Color left, Color right)
{
    return !(left == right);
}

} // namespace sf
