/*
 * Joins the window's two bases: the size, the context switch and the creation hook that the target
 * side relies on are all answered by SFML's window.
 */
#include "ddd/RenderWindow3D.hpp"

#include "facts/GlContextShape.hpp"
#include "sfml3/Sfml3.hpp"

namespace DDD {

sf::ContextSettings RenderWindow3D::contextSettings()
{
    return sf3::coreContextSettings(GlContextShape::depthBits, GlContextShape::stencilBits, GlContextShape::samples,
                                    GlContextShape::majorVersion, GlContextShape::minorVersion);
}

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
    // The window already has its size here, which the projection needs.
    initializeProjection();
}

} // namespace DDD
