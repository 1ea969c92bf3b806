# One static library per source folder, picked up by glob so new files need no list edits.
set(COOKGAME_SRC_ROOT ${CMAKE_SOURCE_DIR}/src)

function(cookgame_library name folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${COOKGAME_SRC_ROOT}/${folder}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_library(${name} STATIC ${sources})
    # "debug" is also a word of target_link_libraries, so others link a game library by its alias.
    add_library(cookgame::${name} ALIAS ${name})
    target_include_directories(${name} PUBLIC ${COOKGAME_SRC_ROOT})
    foreach(dep IN LISTS ARGN)
        target_link_libraries(${name} PUBLIC ${dep})
    endforeach()
    if(NOT name STREQUAL "platform")
        target_precompile_headers(${name} REUSE_FROM platform)
    endif()
endfunction()

# An executable links the top game library it uses; the ones below come with it.
function(cookgame_link_game target top)
    target_link_libraries(${target} PRIVATE cookgame::${top})
endfunction()
