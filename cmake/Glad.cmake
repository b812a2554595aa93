# The OpenGL 3.3 core loader, generated into the build tree by Debian's glad
# from the API definitions it ships (no download: --reproducible).
find_program(GLAD_EXECUTABLE glad PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)

# ZOLKE_GL_COUNT (test builds only) makes the debug loader instead, which
# calls hooks around every GL call: the GL-object count listens there.
if(ZOLKE_GL_COUNT)
    set(GLAD_DIR ${CMAKE_BINARY_DIR}/glad-debug)
    set(GLAD_DEBUG --debug)
else()
    set(GLAD_DIR ${CMAKE_BINARY_DIR}/glad)
    set(GLAD_DEBUG)
endif()
set(GLAD_ARGUMENTS --api gl:core=3.3 --extensions= --reproducible --quiet --out-path ${GLAD_DIR} c --loader
                   ${GLAD_DEBUG})

# The loader is made again whenever its inputs change: the arguments, kept
# in a file that is rewritten only when they differ, and the generator, whose
# program a new version of glad replaces.
set(GLAD_ARGUMENTS_FILE ${GLAD_DIR}.arguments)
list(JOIN GLAD_ARGUMENTS " " gladCommandLine)
file(CONFIGURE OUTPUT ${GLAD_ARGUMENTS_FILE} CONTENT "${gladCommandLine}\n")
add_custom_command(
    OUTPUT ${GLAD_DIR}/src/gl.c ${GLAD_DIR}/include/glad/gl.h ${GLAD_DIR}/include/KHR/khrplatform.h
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${GLAD_DIR}
    COMMAND ${GLAD_EXECUTABLE} ${GLAD_ARGUMENTS}
    DEPENDS ${GLAD_EXECUTABLE} ${GLAD_ARGUMENTS_FILE}
    COMMENT "Generating the OpenGL loader in ${GLAD_DIR}"
    VERBATIM)

add_library(glad STATIC ${GLAD_DIR}/src/gl.c)
target_include_directories(glad SYSTEM PUBLIC ${GLAD_DIR}/include)
target_link_libraries(glad PUBLIC ${CMAKE_DL_LIBS})
set_target_properties(glad PROPERTIES POSITION_INDEPENDENT_CODE ON)
