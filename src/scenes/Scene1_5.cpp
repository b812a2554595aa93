#include "scenes/Scene1_5.hpp"

Scene1_5::Scene1_5(const DDD::RenderTarget3D& target)
{
    (void)target;
    m_loaded = true;
}

void Scene1_5::update() {}

void Scene1_5::setWindowSize(sf::Vector2u size)
{
    projection.setWindowSize(size);
}

void Scene1_5::draw(DDD::RenderTarget3D&, DDD::RenderStates3D) {}
