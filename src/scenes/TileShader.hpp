#pragma once

#include "ddd/Shader3D.hpp"

// The shader of every tile map: position at attribute location 0, colour at
// location 1, and fragments whose alpha is below one half discarded, so
// hidden walls and transparent pixels neither colour nor write depth.
extern const char* const tileVertexSource;
extern const char* const tileFragmentSource;

// Builds the tile shader into `shader`, vertex stage first.
void loadTileShader(DDD::Shader3D& shader);
