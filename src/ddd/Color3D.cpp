/*
 * Scales each channel alone: 255 gives exactly 1, and alpha multiplies nothing.
 */
#include "ddd/Color3D.hpp"

namespace DDD {

Color3D::Color3D(const sf::Color& color)
    : r(color.r / 255.f), g(color.g / 255.f), b(color.b / 255.f), a(color.a / 255.f)
{
}

} // namespace DDD
