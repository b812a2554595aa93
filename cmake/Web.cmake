# The show as a web page, from the same sources: configured with emscripten
# (scripts/web-build.sh runs `emcmake cmake -S . -B build-web
# -DZOLKE_RES_DIR=build/Res`), it builds the show's rooms on the web sides of
# the sfml3 room (src/sfml3/web: the part of SFML the show uses, on
# emscripten) and of the platform room (src/platform/web), under a program
# top of the page's own (src/main/web). The page ends up in web/ of the
# build folder: index.html with its script and style, zolke.js, zolke.wasm,
# and zolke.data (the show's Res/, with the music as Ogg Vorbis), all static.
# No capture (WebGL cannot read frames back), tools, tests or benchmarks.

set(ZOLKE_RES_DIR "" CACHE PATH "The show's content as a Linux build makes it (build/Res)")
foreach(file IN LISTS ZOLKE_CONTENT_NAMES)
    if(NOT EXISTS "${ZOLKE_RES_DIR}/${file}")
        message(FATAL_ERROR "ZOLKE_RES_DIR must name the Res/ a Linux build makes (build/Res), which holds "
                            "${file}; not '${ZOLKE_RES_DIR}'")
    endif()
endforeach()
find_program(FFMPEG ffmpeg REQUIRED)

# -O2: the frame loop's speed at a fraction of -O3's code.
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")

# Debian's header-only libraries (libstb-dev, libcli11-dev), copied into the
# build tree: an include path of /usr/include would put the desktop's
# headers, SFML's among them, beside the web's.
set(web_include ${CMAKE_BINARY_DIR}/include)
find_path(STB_INCLUDE_DIR stb_image.h PATHS /usr/include/stb NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_path(CLI11_INCLUDE_DIR CLI/CLI.hpp PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
configure_file(${STB_INCLUDE_DIR}/stb_image.h ${web_include}/stb_image.h COPYONLY)
configure_file(${STB_INCLUDE_DIR}/stb_vorbis.h ${web_include}/stb_vorbis.h COPYONLY)
file(COPY ${CLI11_INCLUDE_DIR}/CLI DESTINATION ${web_include})

# SFML as the show uses it, written for the web (src/sfml3/web), under
# SFML's own include names, with the module that names it as SFML 3 does.
add_library(zolke_sfml3 STATIC
    src/sfml3/Sfml3.cpp
    src/sfml3/web/SFML/Audio/Music.cpp
    src/sfml3/web/SFML/Audio/SoundSource.cpp
    src/sfml3/web/SFML/Audio/SoundStream.cpp
    src/sfml3/web/SFML/Audio/StbVorbis.c
    src/sfml3/web/SFML/Graphics/Image.cpp
    src/sfml3/web/SFML/Graphics/Transform.cpp
    src/sfml3/web/SFML/Graphics/Transformable.cpp
    src/sfml3/web/SFML/System/Err.cpp
    src/sfml3/web/SFML/System/MemoryInputStream.cpp
    src/sfml3/web/SFML/Window/Window.cpp
)
target_include_directories(zolke_sfml3 PUBLIC src src/sfml3/web)
target_include_directories(zolke_sfml3 SYSTEM PRIVATE ${web_include})
# stb's own code, compiled as Debian ships it.
set_source_files_properties(src/sfml3/web/SFML/Audio/StbVorbis.c PROPERTIES COMPILE_OPTIONS -w)
zolke_target_defaults(zolke_sfml3)

# What depends on the browser: the web side of each platform unit the show
# uses, and the GL header (glad/gl.h) over WebGL 2.
add_library(zolke_platform STATIC src/platform/web/ProcessClock.cpp)
target_include_directories(zolke_platform PUBLIC src src/platform/web/include)
target_link_libraries(zolke_platform PUBLIC zolke_sfml3)
zolke_target_defaults(zolke_platform)

add_library(zolke_show STATIC ${ZOLKE_SHOW_SOURCES})
target_link_libraries(zolke_show PUBLIC zolke_platform zolke_sfml3 zolke_facts)
zolke_target_defaults(zolke_show)

# Res/ of the page's data: the show's content, and its music as Ogg Vorbis
# instead of the 10 MB WAV. Quality 5 (about 160 kbit/s, 1.2 MB) keeps the
# whole page near half of its 3 MB budget; bit-exact, so the same WAV makes
# the same bytes.
set(ZOLKE_WEB_MUSIC audio.ogg)
set(wav ${ZOLKE_RES_DIR}/audio.wav)
set(web_res ${CMAKE_BINARY_DIR}/data/Res)
set(web_res_files ${web_res}/${ZOLKE_WEB_MUSIC})
file(MAKE_DIRECTORY ${web_res})
add_custom_command(
    OUTPUT ${web_res}/${ZOLKE_WEB_MUSIC}
    COMMAND ${FFMPEG} -nostdin -loglevel error -y -i ${wav} -map_metadata -1 -c:a libvorbis -q:a 5 -fflags +bitexact
            -flags:a +bitexact ${web_res}/${ZOLKE_WEB_MUSIC}
    DEPENDS ${wav}
    COMMENT "Encoding the page's music: Res/${ZOLKE_WEB_MUSIC}"
    VERBATIM)
set(web_content ${ZOLKE_CONTENT_NAMES})
list(REMOVE_ITEM web_content audio.wav)
foreach(file IN LISTS web_content)
    add_custom_command(
        OUTPUT ${web_res}/${file}
        COMMAND ${CMAKE_COMMAND} -E copy ${ZOLKE_RES_DIR}/${file} ${web_res}/${file}
        DEPENDS ${ZOLKE_RES_DIR}/${file}
        VERBATIM)
    list(APPEND web_res_files ${web_res}/${file})
endforeach()
add_custom_target(web_content DEPENDS ${web_res_files})

# The page's program. Only its query-string reader (CLI11) catches C++
# exceptions: elsewhere catching would wrap every call, the draws' too.
set(web_page ${CMAKE_BINARY_DIR}/web)
add_executable(zolke src/main/web/main.cpp src/main/PageOptions.cpp src/main/OptionChecks.cpp)
set_source_files_properties(src/main/PageOptions.cpp src/main/OptionChecks.cpp PROPERTIES COMPILE_OPTIONS -fexceptions)
target_compile_definitions(zolke PRIVATE ZOLKE_WEB_MUSIC="${ZOLKE_WEB_MUSIC}")
target_include_directories(zolke SYSTEM PRIVATE ${web_include})
target_link_libraries(zolke PRIVATE zolke_show)
target_link_options(zolke PRIVATE
    -fexceptions
    -sENVIRONMENT=web
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFULL_ES3=1
    -sALLOW_MEMORY_GROWTH=1
    -lopenal
    -sEXPORTED_FUNCTIONS=_main,_zolke_play
    "SHELL:--preload-file ${web_res}@/Res")
zolke_target_defaults(zolke)
add_dependencies(zolke web_content)
set_target_properties(zolke PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${web_page} LINK_DEPENDS "${web_res_files}")

# The page itself, which knows the sizes of the files it downloads to show
# their progress.
set(web_page_files ${web_page}/index.html ${web_page}/page.js ${web_page}/page.css)
add_custom_command(
    OUTPUT ${web_page_files}
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR}/src/main/web -DPAGE=${web_page}
            -DVERSION=${PROJECT_VERSION} -P ${PROJECT_SOURCE_DIR}/cmake/WebPage.cmake
    DEPENDS zolke src/main/web/index.html.in src/main/web/page.js src/main/web/page.css cmake/WebPage.cmake
    COMMENT "Writing the page: web/index.html"
    VERBATIM)
add_custom_target(web_page ALL DEPENDS ${web_page_files})

include(cmake/Packaging.cmake)
