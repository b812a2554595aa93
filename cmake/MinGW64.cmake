# Toolchain for 64-bit Windows with Debian's MinGW-w64, posix threads flavour
# (std::thread needs it). Libraries and packages are looked for only in the
# MinGW sysroot and in the dependency prefix that scripts/windows-deps.sh
# builds; programs (glad) are the host's.
#
#   cmake -S . -B build-win64 -DCMAKE_TOOLCHAIN_FILE=cmake/MinGW64.cmake \
#         -DZOLKE_WIN_DEPS="$(scripts/windows-deps.sh --print-prefix)"
#
# ZOLKE_WIN_DEPS may also come from the environment.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingwTriplet x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingwTriplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingwTriplet}-g++-posix)
set(CMAKE_RC_COMPILER ${mingwTriplet}-windres)
set(CMAKE_AR ${mingwTriplet}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${mingwTriplet}-ranlib CACHE FILEPATH "")

# try_compile projects read this file again without the cache: the
# environment carries the prefix to them.
if(NOT ZOLKE_WIN_DEPS AND DEFINED ENV{ZOLKE_WIN_DEPS})
    set(ZOLKE_WIN_DEPS "$ENV{ZOLKE_WIN_DEPS}")
endif()
set(ZOLKE_WIN_DEPS "${ZOLKE_WIN_DEPS}" CACHE PATH "Prefix of the Windows dependencies (scripts/windows-deps.sh)")
set(ENV{ZOLKE_WIN_DEPS} "${ZOLKE_WIN_DEPS}")

set(CMAKE_FIND_ROOT_PATH /usr/${mingwTriplet} ${ZOLKE_WIN_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
