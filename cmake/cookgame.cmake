# One static library per source folder, picked up by glob so new files need no list edits.
set(COOKGAME_SRC_ROOT ${CMAKE_SOURCE_DIR}/src)
set(COOKGAME_GAME_LIBS "" CACHE INTERNAL "")

function(cookgame_library name folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${COOKGAME_SRC_ROOT}/${folder}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${COOKGAME_SRC_ROOT})
    foreach(dep IN LISTS ARGN)
        target_link_libraries(${name} PUBLIC ${dep})
    endforeach()
    if(NOT name STREQUAL "platform")
        target_precompile_headers(${name} REUSE_FROM platform)
        set(COOKGAME_GAME_LIBS ${COOKGAME_GAME_LIBS} ${name} CACHE INTERNAL "")
    endif()
endfunction()

# The game's folders depend on one another (the kitchen calls the level interface and back), so every
# executable links them as one group that the linker rescans.
function(cookgame_link_game target)
    target_link_libraries(${target} PRIVATE "$<LINK_GROUP:RESCAN,${COOKGAME_GAME_LIBS}>" platform)
endfunction()
