# The release archive of this build, made by `cpack` in the build folder
# (scripts/release.sh runs it): the program, Res/, README.txt and the
# licence texts of every library linked into the program or shipped beside
# it, in one top folder zolke-VERSION-PLATFORM/. A zip on Windows, a tar.gz
# on Linux.
#
# ZOLKE_RES_DIR: the content to ship. A Linux build makes its own; a Windows
# build ships the bytes a Linux build made, since the content tools run on
# Linux only.

set(ZOLKE_RES_DIR "${CMAKE_BINARY_DIR}/Res" CACHE PATH "The Res/ folder the archive ships")

install(TARGETS zolke RUNTIME DESTINATION .)
install(DIRECTORY "${ZOLKE_RES_DIR}/" DESTINATION Res)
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

# The GL loader, generated into the program on every platform.
licence(glad /usr/share/doc/python3-glad/copyright /usr/share/common-licenses/Apache-2.0)

if(WIN32)
    set(CPACK_GENERATOR ZIP)
    set(platform win64)
    # The console twin, and OpenAL Soft's DLL, the one library not linked in.
    install(TARGETS zolke_console RUNTIME DESTINATION .)
    install(FILES "${ZOLKE_WIN_DEPS}/bin/OpenAL32.dll" DESTINATION .)
    install(FILES ${CMAKE_BINARY_DIR}/README.txt DESTINATION .)
    # Every library of scripts/windows-deps.sh keeps its texts there; the C
    # and C++ runtimes are GCC's, linked in statically.
    install(DIRECTORY "${ZOLKE_WIN_DEPS}/share/licenses/" DESTINATION licenses)
    licence(gcc-runtime /usr/share/doc/gcc-mingw-w64-base/copyright)
else()
    set(CPACK_GENERATOR TGZ)
    set(platform linux-${CMAKE_SYSTEM_PROCESSOR})
    install(FILES ${CMAKE_BINARY_DIR}/README.txt DESTINATION .)
    # SFML comes from Debian's packages, linked as shared libraries; CLI11 and
    # stb's PNG writer are compiled in (on Windows, stb's text comes with
    # SFML's).
    licence(sfml /usr/share/doc/libsfml-dev/copyright)
    licence(cli11 /usr/share/doc/libcli11-dev/copyright)
    licence(stb /usr/share/doc/libstb-dev/copyright)
endif()

set(CPACK_PACKAGE_NAME zolke)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME zolke-${PROJECT_VERSION}-${platform})
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_STRIP_FILES ON)
include(CPack)
