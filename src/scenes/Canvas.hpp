#pragma once

#include "ddd/Color3D.hpp"
#include "ddd/Projection3D.hpp"
#include "facts/CanvasShape.hpp"

// The flat scenes' canvas (facts/CanvasShape.hpp), depth passing through
// unchanged.
namespace Canvas {

// The colour every frame of the show is cleared to, and so what the flat
// scenes' pictures lie on.
const DDD::Color3D background(0.f, 0.f, 0.f, 1.f);

// An orthographic projection of the canvas, letterboxed in a window of
// `windowSize`.
DDD::Projection3D projection(sf::Vector2u windowSize);

} // namespace Canvas
