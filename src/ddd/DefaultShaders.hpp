#pragma once

#include "ddd/Shader3D.hpp"

namespace DDD {

// What a caller wants of a default shader: to use it, or to release it.
enum class DefaultShader { Use, Release };

// The shaders a draw falls back on when it brings none: plain vertex
// colours, or a texture times the vertex colour. Each is built at its first
// use. Released, the shader is destroyed (its program deleted, so the GL
// context must still exist) and null is returned, now and on every later
// call; a release before the first use builds nothing.
Shader3D* defaultColorShader(DefaultShader request);
Shader3D* defaultTexturedShader(DefaultShader request);

} // namespace DDD
