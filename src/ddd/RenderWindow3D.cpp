#include "ddd/RenderWindow3D.hpp"

namespace DDD {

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
