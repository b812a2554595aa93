#pragma once

#include "ddd/Projection3D.hpp"
#include "facts/CanvasShape.hpp"

// The flat scenes' canvas (facts/CanvasShape.hpp), depth passing through
// unchanged.
namespace Canvas {

// An orthographic projection of the canvas, letterboxed in a window of
// `windowSize`.
DDD::Projection3D projection(sf::Vector2u windowSize);

} // namespace Canvas
