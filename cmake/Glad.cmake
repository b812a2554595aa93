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
if(NOT EXISTS ${GLAD_DIR}/src/gl.c)
    message(STATUS "Generating the OpenGL loader in ${GLAD_DIR}")
    execute_process(
        COMMAND ${GLAD_EXECUTABLE} --api gl:core=3.3 --extensions= --reproducible --quiet
                --out-path ${GLAD_DIR} c --loader ${GLAD_DEBUG}
        RESULT_VARIABLE gladResult)
    if(NOT gladResult EQUAL 0 OR NOT EXISTS ${GLAD_DIR}/src/gl.c)
        message(FATAL_ERROR "glad could not generate the OpenGL loader")
    endif()
endif()

add_library(glad STATIC ${GLAD_DIR}/src/gl.c)
target_include_directories(glad SYSTEM PUBLIC ${GLAD_DIR}/include)
target_link_libraries(glad PUBLIC ${CMAKE_DL_LIBS})
set_target_properties(glad PROPERTIES POSITION_INDEPENDENT_CODE ON)
