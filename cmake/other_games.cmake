# The browser and the Windows games as targets of the native build, each built in a folder of
# its own (build/web, build/windows) with its own tool chain, where that is found: `cmake
# --build build` rebuilds them after an edit of web/ or win32/ as it rebuilds the Qt game, and
# the tests' fixtures (web_build, windows_cross_build) build the same folders the same way.
# Ninja runs them each time; they rebuild only what changed.
option(DEVARARI_OTHER_GAMES
       "Build the browser and the Windows games too, where their tool chains are found" ON)
if(NOT DEVARARI_OTHER_GAMES OR DEVARARI_SANITIZE) # the sanitizer build tests neither
    return()
endif()
include(cmake/missing_tools.cmake)

# other_game(<target> <what> <missing> <command>...): the target that runs the command, where
# nothing of its tool chain is missing; the configure summary says which.
function(other_game target what missing)
    if(missing)
        add_feature_info(${target} FALSE "${what}; missing ${missing}")
        return()
    endif()
    add_feature_info(${target} TRUE "${what}")
    add_custom_target(${target} ALL COMMAND ${ARGN} COMMENT "Building ${what}" USES_TERMINAL
                      VERBATIM)
endfunction()

# What the browser build runs: Emscripten, Node, and the Python modules of its picture, font
# and publishing scripts.
missing_tools(web_missing PROGRAMS emcmake node PYTHON fontTools brotli PIL)
other_game(web_game "the browser game, in build/web" "${web_missing}"
    ${CMAKE_COMMAND} -E env WEB_BUILD_DIR=${CMAKE_BINARY_DIR}/web
    bash ${PROJECT_SOURCE_DIR}/scripts/web.sh --build-only --no-install)

missing_tools(windows_missing PROGRAMS x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-windres)
other_game(windows_game "the Windows game, in build/windows" "${windows_missing}"
    ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DBUILD_DIR=${CMAKE_BINARY_DIR}/windows
    -P ${PROJECT_SOURCE_DIR}/cmake/windows_build.cmake)
