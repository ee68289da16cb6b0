# The browser and the Windows games as targets of the native build, each built in a folder of
# its own (build/web, build/windows) with its own tool chain, where that is found: `cmake
# --build build` rebuilds them after an edit of web/ or win32/ as it rebuilds the Qt game, and
# the tests' fixtures (web_build, windows_cross_build) build the same folders the same way.
# Ninja runs them each time; they rebuild only what changed.
option(DEVARARI_OTHER_GAMES "Build the browser and the Windows games too, where their tool chains are found" ON)
if(NOT DEVARARI_OTHER_GAMES OR DEVARARI_SANITIZE) # the sanitizer build tests neither
    return()
endif()

# What the browser build runs: Emscripten, Node, and the Python modules of its picture, font
# and publishing scripts.
find_program(DEVARARI_EMCMAKE emcmake)
find_program(DEVARARI_NODE NAMES node nodejs)
mark_as_advanced(DEVARARI_EMCMAKE DEVARARI_NODE)
set(web_missing)
foreach(program DEVARARI_EMCMAKE DEVARARI_NODE)
    if(NOT ${program})
        string(REPLACE "DEVARARI_" "" name ${program})
        string(TOLOWER ${name} name)
        list(APPEND web_missing ${name})
    endif()
endforeach()
foreach(module fontTools brotli PIL)
    execute_process(COMMAND /usr/bin/python3 -c "import ${module}; assert ${module}.__file__"
                    RESULT_VARIABLE failed OUTPUT_QUIET ERROR_QUIET)
    if(failed)
        list(APPEND web_missing "Python's ${module}")
    endif()
endforeach()
set(web_what "the browser game, built in build/web")
if(web_missing)
    list(JOIN web_missing ", " web_missing)
    add_feature_info(web_game FALSE "${web_what}; missing ${web_missing}")
else()
    add_feature_info(web_game TRUE "${web_what}")
    add_custom_target(web_game ALL
        COMMAND ${CMAKE_COMMAND} -E env WEB_BUILD_DIR=${CMAKE_BINARY_DIR}/web
            bash ${PROJECT_SOURCE_DIR}/scripts/web.sh --build-only --no-install
        COMMENT "Building the browser game in ${CMAKE_BINARY_DIR}/web"
        USES_TERMINAL VERBATIM)
endif()

find_program(DEVARARI_MINGW_CXX x86_64-w64-mingw32-g++-posix)
find_program(DEVARARI_WINDRES x86_64-w64-mingw32-windres)
mark_as_advanced(DEVARARI_MINGW_CXX DEVARARI_WINDRES)
set(windows_what "the Windows game, built in build/windows")
if(NOT DEVARARI_MINGW_CXX OR NOT DEVARARI_WINDRES)
    add_feature_info(windows_game FALSE
        "${windows_what}; missing x86_64-w64-mingw32-g++-posix or x86_64-w64-mingw32-windres")
else()
    add_feature_info(windows_game TRUE "${windows_what}")
    add_custom_target(windows_game ALL
        COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
            -DBUILD_DIR=${CMAKE_BINARY_DIR}/windows -P ${PROJECT_SOURCE_DIR}/cmake/windows_build.cmake
        COMMENT "Building the Windows game in ${CMAKE_BINARY_DIR}/windows"
        USES_TERMINAL VERBATIM)
endif()
