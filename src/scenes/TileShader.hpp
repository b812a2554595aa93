#pragma once

#include "ddd/Shader3D.hpp"

// The shader of every tile map: position at attribute location 0, colour at
// location 1, and fragments whose alpha is below one half discarded, so
// hidden walls and transparent pixels neither colour nor write depth.
namespace TileShader {

extern const char* const vertexSource;
extern const char* const fragmentSource;

// The alpha below which fragmentSource discards a fragment.
constexpr float discardBelowAlpha = 0.5f;

// Builds the tile shader into `shader`, vertex stage first.
void load(DDD::Shader3D& shader);

} // namespace TileShader
