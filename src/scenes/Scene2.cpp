#include "scenes/Scene2.hpp"

Scene2::Scene2() {}
void Scene2::update(float) {}
void Scene2::draw(DDD::RenderTarget3D&, DDD::RenderStates3D) {}
