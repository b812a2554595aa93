#pragma once

#include <SFML/Graphics/Color.hpp>

namespace DDD {

// An RGBA colour as four floats, nominally 0..1.
struct Color3D {
    float r = 0.f;
    float g = 0.f;
    float b = 0.f;
    float a = 1.f;

    // Opaque black.
    Color3D() = default;
    Color3D(float red, float green, float blue, float alpha) : r(red), g(green), b(blue), a(alpha) {}
    // Each 8-bit channel divided by 255.
    Color3D(const sf::Color& color);
};

} // namespace DDD
