#pragma once

// The GL the show calls, on the web: OpenGL ES 3.0 as emscripten's WebGL 2
// gives it, linked directly, so there is nothing to load. It stands in for
// the desktop's generated loader (cmake/Glad.cmake) under the same name.

#include <GLES3/gl3.h>
