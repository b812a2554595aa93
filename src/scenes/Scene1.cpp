#include "scenes/Scene1.hpp"

Scene1::Scene1() {}
void Scene1::update() {}
void Scene1::draw(DDD::RenderTarget3D&, DDD::RenderStates3D) {}
