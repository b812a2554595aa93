#pragma once

#include "ddd/Shader3D.hpp"

namespace DDD {

// The shaders a draw falls back on when it brings none: plain vertex
// colours, or a texture times the vertex colour. Each is built at its first
// use. With release = true the shader is destroyed (its program deleted, so
// the GL context must still exist) and null is returned, now and on every
// later call; a release before the first use builds nothing.
Shader3D* defaultColorShader(bool release);
Shader3D* defaultTexturedShader(bool release);

} // namespace DDD
