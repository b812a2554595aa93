/*
 * Joins an SFML window to the render target: the window supplies size and context, and its
 * creation sets up the projection.
 */
#include "ddd/RenderWindow3D.hpp"

#include "facts/GlContextShape.hpp"

namespace DDD {

sf::ContextSettings RenderWindow3D::contextSettings()
{
    sf::ContextSettings settings;
    settings.depthBits = GlContextShape::depthBits;
    settings.stencilBits = GlContextShape::stencilBits;
    settings.antiAliasingLevel = GlContextShape::samples;
    settings.majorVersion = GlContextShape::majorVersion;
    settings.minorVersion = GlContextShape::minorVersion;
    settings.attributeFlags = sf::ContextSettings::Core;
    return settings;
}

// Both bases have a getSize(); this override makes the window's the answer for either.
sf::Vector2u RenderWindow3D::getSize() const
{
    return sf::Window::getSize();
}

bool RenderWindow3D::setActive(bool active)
{
    return sf::Window::setActive(active);
}

void RenderWindow3D::onCreate()
{
    initializeProjection();
}

} // namespace DDD
