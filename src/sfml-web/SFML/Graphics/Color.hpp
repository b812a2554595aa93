#pragma once

#include <SFML/Config.hpp>

namespace sf {

// An RGBA colour of 8-bit channels; opaque black by default.
class Color {
public:
    constexpr Color() = default;
    constexpr Color(Uint8 red, Uint8 green, Uint8 blue, Uint8 alpha = 255) : r(red), g(green), b(blue), a(alpha) {}

    static const Color Transparent;

    Uint8 r = 0;
    Uint8 g = 0;
    Uint8 b = 0;
    Uint8 a = 255;
};

inline constexpr Color Color::Transparent{0, 0, 0, 0};

} // namespace sf
