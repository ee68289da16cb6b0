# Builds the Windows game with MinGW-w64 in a build folder of its own: configured once, then
# built by ninja, which configures it again where its CMake files changed. Run by the native
# build's windows_game target and by the tests' cross build, in the same folder the same way.
# Called with -DSOURCE_DIR= -DBUILD_DIR=, or included with both set.
cmake_minimum_required(VERSION 3.25)
if(NOT EXISTS ${BUILD_DIR}/build.ninja)
    execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${BUILD_DIR} -G Ninja
                        -DCMAKE_TOOLCHAIN_FILE=${SOURCE_DIR}/cmake/mingw-w64-x86_64.cmake
                        -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
                    RESULT_VARIABLE failed)
endif()
if(NOT failed)
    execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} RESULT_VARIABLE failed)
endif()
if(failed)
    message(FATAL_ERROR "the Windows build failed")
endif()
