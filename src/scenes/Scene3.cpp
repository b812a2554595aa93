#include "scenes/Scene3.hpp"

Scene3::Scene3() {}
void Scene3::update() {}
void Scene3::draw(DDD::RenderTarget3D&, DDD::RenderStates3D) {}
