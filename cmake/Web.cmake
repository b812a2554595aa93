# The browser's stand-ins for what the rooms build on, under the names the
# desktop's targets have, for the web page (the `web` preset, with
# emscripten's toolchain): the rooms then build from the same sources.
#   SFML::System, SFML::Window, SFML::Graphics, SFML::Audio
#       the part of SFML the show uses, written for the web
#       (src/sfml-web/CMakeLists.txt)
#   glad      the GL header, OpenGL ES 3.0 over WebGL 2, linked directly
#   CLI11::CLI11    Debian's CLI11 headers, for the page's query string
# The page itself is made by src/main/web/CMakeLists.txt. No capture (WebGL
# cannot read frames back), tools, tests or benchmarks.

# -O2: the frame loop's speed at a fraction of -O3's code.
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")

# emscripten's WebGL 2 with all of OpenGL ES 3.0 (glMapBufferRange among
# it), whose header stands in for the desktop's generated loader.
add_library(glad INTERFACE)
target_include_directories(glad SYSTEM INTERFACE ${PROJECT_SOURCE_DIR}/src/platform/web/include)
target_link_options(glad INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFULL_ES3=1)

# Debian's header-only libraries (libstb-dev, libcli11-dev), which the
# toolchain's search does not see: stb's folder as it is, CLI11's copied
# into the build tree, as an include path of /usr/include would put the
# desktop's headers, SFML's among them, beside the web's.
find_path(STB_INCLUDE_DIR stb_image.h PATHS /usr/include/stb NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_path(CLI11_INCLUDE_DIR CLI/CLI.hpp PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
file(COPY ${CLI11_INCLUDE_DIR}/CLI DESTINATION ${CMAKE_BINARY_DIR}/include)
add_library(CLI11::CLI11 INTERFACE IMPORTED GLOBAL)
target_include_directories(CLI11::CLI11 SYSTEM INTERFACE ${CMAKE_BINARY_DIR}/include)
