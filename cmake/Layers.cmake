# Each folder under src/ is one library, and its headers are included by the folder's name
# ("core/content/CogConflicts.h", "ui/MainWindow.h"). A library sees only the folders of what it
# links: its include path holds, per folder, a directory with a single link to that folder, so an
# include that goes the wrong way (core reaching into ui, a window reaching into a backend) does
# not compile.

# oxb_layer(<target> <folder> [<kind>]): makes src/<folder> visible to <target> and everything that
# links it. kind is PUBLIC (default) or INTERFACE for header-only libraries.
function(oxb_layer target folder)
    set(kind PUBLIC)
    if(ARGC GREATER 2)
        set(kind ${ARGV2})
    endif()
    set(view ${CMAKE_BINARY_DIR}/layers/${folder})
    file(MAKE_DIRECTORY ${view})
    if(NOT EXISTS ${view}/${folder})
        file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${folder} ${view}/${folder} SYMBOLIC)
    endif()
    target_include_directories(${target} ${kind} ${view})
endfunction()

# oxb_library(<target> <folder>): a static library of every source under src/<folder>.
function(oxb_library target folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp
        ${CMAKE_SOURCE_DIR}/src/${folder}/*.h)
    add_library(${target} STATIC ${sources})
    oxb_layer(${target} ${folder})
    target_link_libraries(${target} PRIVATE oxb_library_options)
endfunction()
