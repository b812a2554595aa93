#include "scenes/Scene0.hpp"

Scene0::Scene0(const DDD::RenderTarget3D& target)
{
    (void)target;
    m_loaded = true;
}

void Scene0::reveal(float) {}

void Scene0::setWindowSize(sf::Vector2u size)
{
    projection.setWindowSize(size);
}

void Scene0::draw(DDD::RenderTarget3D&, DDD::RenderStates3D) {}
