/*
 * Colour values usable in constant expressions, with a few named ones; a colour given as three
 * channels is opaque, and equality takes in all four.
 */
#pragma once

#include <SFML/Config.hpp>

namespace sf {

// An RGBA colour of 8-bit channels; opaque black by default.
class Color {
public:
    constexpr Color() = default;
    constexpr Color(Uint8 red, Uint8 green, Uint8 blue, Uint8 alpha = 255) : r(red), g(green), b(blue), a(alpha) {}

    // Only declared here, since Color is still incomplete inside its own body; the inline
    // definitions below let many sources include them.
    static const Color Black;
    static const Color White;
    static const Color Red;
    static const Color Green;
    static const Color Blue;
    static const Color Transparent;

    Uint8 r = 0;
    Uint8 g = 0;
    Uint8 b = 0;
    Uint8 a = 255;
};

inline constexpr Color Color::Black{0, 0, 0};
inline constexpr Color Color::White{255, 255, 255};
inline constexpr Color Color::Red{255, 0, 0};
inline constexpr Color Color::Green{0, 255, 0};
inline constexpr Color Color::Blue{0, 0, 255};
inline constexpr Color Color::Transparent{0, 0, 0, 0};

constexpr bool operator==(const Color& left, const Color& right)
{
    // Alpha counts too, so Black and Transparent differ though both have r, g and b at 0.
    return left.r == right.r && left.g == right.g && left.b == right.b && left.a == right.a;
}

constexpr bool operator!=(const Color& left, const Color& right)
{
    return !(left == right);
}

} // namespace sf
