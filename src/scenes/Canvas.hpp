#pragma once

#include "ddd/Projection3D.hpp"

// The flat scenes' canvas: 1920 x 1080 units, x to the right and y down
// from the top-left corner, depth passing through unchanged.
namespace Canvas {
constexpr float width = 1920.f;
constexpr float height = 1080.f;
// The picture keeps this shape (16:9) in any window, with bars if need be.
constexpr float ratio = 1.7777778f;

// An orthographic projection of the canvas, letterboxed in a window of
// `windowSize`.
DDD::Projection3D projection(sf::Vector2u windowSize);

} // namespace Canvas
