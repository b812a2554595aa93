# The release archive of this build, made by `cpack` in the build folder
# (scripts/release.sh runs it): the program, Res/, README.txt and the
# licence texts of every library linked into the program, in one top folder
# zolke-VERSION-PLATFORM/; every library is linked in, so it ships none. A
# zip on Windows, a tar.gz on Linux. The web page's zip holds the page's
# files (with its data, Res/ within) at its top instead, as web servers and
# game-hosting sites take them.
#
# ZOLKE_RES_DIR: the content to ship. A Linux build makes its own; a Windows
# or web build ships the bytes a Linux build made, since the content tools
# run on Linux only.
#
# On Linux only the standalone program (ZOLKE_LINUX_DEPS) is packed: any
# other build links the system's or the cache's SFML, built against
# Debian's shared codec libraries, which a desktop may not have.
if(NOT WIN32 AND NOT EMSCRIPTEN AND NOT ZOLKE_LINUX_DEPS)
    return()
endif()

set(ZOLKE_RES_DIR "${CMAKE_BINARY_DIR}/Res" CACHE PATH "The Res/ folder the archive ships")

if(EMSCRIPTEN)
    install(DIRECTORY ${CMAKE_BINARY_DIR}/web/ DESTINATION .)
else()
    install(TARGETS zolke RUNTIME DESTINATION .)
    install(DIRECTORY "${ZOLKE_RES_DIR}/" DESTINATION Res)
endif()
if(WIN32)
    set(newlines CRLF)
else()
    set(newlines UNIX)
endif()
configure_file(${PROJECT_SOURCE_DIR}/packaging/README.txt.in ${CMAKE_BINARY_DIR}/README.txt @ONLY
               NEWLINE_STYLE ${newlines})

# licence(NAME FILES...): licence texts shipped under licenses/NAME/.
function(licence name)
    foreach(file IN LISTS ARGN)
        if(NOT EXISTS "${file}")
            message(FATAL_ERROR "The licence text ${file} of ${name} is missing")
        endif()
    endforeach()
    install(FILES ${ARGN} DESTINATION licenses/${name})
endfunction()

# prefixLicences(PREFIX): the licence texts a library prefix keeps under
# share/licenses/, but FreeType's: SFML's graphics module links FreeType for
# its fonts only, and the show draws no text with SFML, so none of FreeType's
# code is in the program (scripts/check-licenses.sh fails on either side).
function(prefixLicences prefix)
    install(DIRECTORY "${prefix}/share/licenses/" DESTINATION licenses PATTERN freetype EXCLUDE)
endfunction()

# The GL loader, generated into the program; on the web the browser is the
# GL.
if(NOT EMSCRIPTEN)
    licence(glad /usr/share/doc/python3-glad/copyright /usr/share/common-licenses/Apache-2.0)
endif()

set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
if(EMSCRIPTEN)
    set(CPACK_GENERATOR ZIP)
    set(platform web)
    set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
    install(FILES ${CMAKE_BINARY_DIR}/README.txt DESTINATION .)
    # emscripten's runtime: its JavaScript, and its C and C++ libraries
    # (musl, libc++) in the WebAssembly; stb's PNG decoder and CLI11 are
    # compiled in from Debian's headers.
    licence(emscripten /usr/share/doc/emscripten/copyright)
    licence(stb /usr/share/doc/libstb-dev/copyright)
    licence(cli11 /usr/share/doc/libcli11-dev/copyright)
elseif(WIN32)
    set(CPACK_GENERATOR ZIP)
    set(platform win64)
    # The console twin.
    install(TARGETS zolke_console RUNTIME DESTINATION .)
    install(FILES ${CMAKE_BINARY_DIR}/README.txt DESTINATION .)
    # Every library of scripts/windows-deps.sh keeps its texts there; the C
    # and C++ runtimes are GCC's, linked in statically.
    prefixLicences("${ZOLKE_WIN_DEPS}")
    licence(gcc-runtime /usr/share/doc/gcc-mingw-w64-base/copyright)
else()
    set(CPACK_GENERATOR TGZ)
    set(platform linux-${CMAKE_SYSTEM_PROCESSOR})
    install(FILES ${CMAKE_BINARY_DIR}/README.txt DESTINATION .)
    # Every library of scripts/linux-deps.sh keeps its texts there (stb's
    # among them, whose PNG writer the stills use too); CLI11 is compiled in
    # from Debian's headers, and so are parts of GCC's C++ runtime, from its
    # headers.
    prefixLicences("${ZOLKE_LINUX_DEPS}")
    licence(cli11 /usr/share/doc/libcli11-dev/copyright)
    licence(gcc-runtime /usr/share/doc/gcc-12-base/copyright)
endif()

set(CPACK_PACKAGE_NAME zolke)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME zolke-${PROJECT_VERSION}-${platform})
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_STRIP_FILES ON)
include(CPack)
