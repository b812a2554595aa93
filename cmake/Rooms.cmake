# The rooms of src/ and the layers between them, written here once.
#
# ZOLKE_ROOMS_<room> lists the rooms that <room> may include, and so the
# rooms its target zolke_<room> links. Each room target sees, as its include
# path, a folder of the build tree holding one link named after the room
# (rooms/ddd/ddd -> src/ddd), and gets the folders of the rooms it links
# from them: an #include "platform/..." in ddd/ finds no such file and fails
# to build, in a source of the room or in any of its headers (each is
# compiled on its own as zolke_<room>_headers). Each list names every room
# reachable from it, so what a room sees through its links is exactly what
# it may include.
set(ZOLKE_ROOMS_facts)
set(ZOLKE_ROOMS_platform facts)
set(ZOLKE_ROOMS_ddd facts)
set(ZOLKE_ROOMS_scenes ddd facts)
set(ZOLKE_ROOMS_show scenes ddd facts)
set(ZOLKE_ROOMS_app show scenes ddd platform facts)
set(ZOLKE_ROOMS_capture show scenes ddd platform facts)
set(ZOLKE_ROOMS_main capture app show scenes ddd platform facts)
# The web page's top has no capture to include.
if(EMSCRIPTEN)
    list(REMOVE_ITEM ZOLKE_ROOMS_main capture)
endif()

# zolke_room(ROOM KIND SOURCES...): the target zolke_ROOM of src/ROOM (KIND
# STATIC, OBJECT, or INTERFACE for headers only), with the room's include
# folder and the rooms it may include. Sources are relative to the room's
# folder. The rooms with code of their own are listed in the global property
# ZOLKE_ROOM_LIBRARIES.
function(zolke_room room kind)
    set(includeRoot ${PROJECT_BINARY_DIR}/rooms/${room})
    file(MAKE_DIRECTORY ${includeRoot})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${room} ${includeRoot}/${room} SYMBOLIC)
    set(target zolke_${room})
    if(kind STREQUAL "INTERFACE")
        add_library(${target} INTERFACE)
        set(scope INTERFACE)
    else()
        add_library(${target} ${kind} ${ARGN})
        set_property(GLOBAL APPEND PROPERTY ZOLKE_ROOM_LIBRARIES ${target})
        set(scope PUBLIC)
        zolke_target_defaults(${target})
        # Instrumented in a sanitizer build, and so is everything built on a
        # room (the program, the tests, the benchmarks). The content tools
        # build on facts alone and stay uninstrumented (CMakeLists.txt says
        # why): facts passes on only the sanitizer's link options.
        if(room STREQUAL "facts")
            target_link_libraries(${target} PRIVATE zolke_sanitize)
        else()
            target_link_libraries(${target} PUBLIC zolke_sanitize)
        endif()
    endif()
    target_include_directories(${target} ${scope} ${includeRoot})
    foreach(used IN LISTS ZOLKE_ROOMS_${room})
        target_link_libraries(${target} ${scope} zolke_${used})
    endforeach()

    # Each header of the room compiled on its own, seeing what the room
    # sees: a header that no source of its room includes is held to the map
    # too, and each header includes what it needs. The desktop build checks
    # it for the web page's too.
    if(EMSCRIPTEN)
        return()
    endif()
    file(GLOB headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${room}/*.hpp)
    set(checks)
    foreach(header IN LISTS headers)
        get_filename_component(name ${header} NAME_WE)
        set(check ${PROJECT_BINARY_DIR}/rooms/${room}-headers/${name}.cpp)
        file(CONFIGURE OUTPUT ${check} CONTENT "#include \"${room}/${name}.hpp\"\n")
        list(APPEND checks ${check})
    endforeach()
    add_library(${target}_headers OBJECT ${checks})
    target_link_libraries(${target}_headers PRIVATE ${target})
    zolke_target_defaults(${target}_headers)
endfunction()
