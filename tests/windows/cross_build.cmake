# Cross-builds the Windows game, checks that it imports nothing but system DLLs and that
# building it again makes the same bytes, and builds the tests' inspector.
# Checks too that every embedded file (EMBEDDED) is an input of the executable.
# Called with -DSOURCE_DIR= -DBUILD_DIR= -DEMBEDDED=
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${BUILD_DIR} -G Ninja
                    -DCMAKE_TOOLCHAIN_FILE=${SOURCE_DIR}/cmake/mingw-w64-x86_64.cmake
                    -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
                RESULT_VARIABLE failed)
if(NOT failed)
    execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} RESULT_VARIABLE failed)
endif()
if(failed)
    message(FATAL_ERROR "the Windows build failed")
endif()
execute_process(COMMAND x86_64-w64-mingw32-objdump -p ${BUILD_DIR}/win32/DevarariDuri.exe
                OUTPUT_VARIABLE headers)
string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${headers}")
set(system_dlls COMCTL32.dll GDI32.dll KERNEL32.dll msvcrt.dll ole32.dll OLEAUT32.dll USER32.dll)
foreach(import IN LISTS imports)
    string(REPLACE "DLL Name: " "" dll "${import}")
    if(NOT dll IN_LIST system_dlls)
        message(FATAL_ERROR "DevarariDuri.exe imports ${dll}")
    endif()
endforeach()
if(NOT headers MATCHES "\\(Windows GUI\\)")
    message(FATAL_ERROR "DevarariDuri.exe is not a GUI program")
endif()
# The tests' inspector, a console program that reads the game's state through Win32 calls.
execute_process(COMMAND x86_64-w64-mingw32-g++-posix -std=c++20 -O2 -municode -static
                    -DUNICODE -D_UNICODE ${SOURCE_DIR}/tests/windows/inspector.cpp
                    -o ${BUILD_DIR}/inspector.exe -lversion -lole32 -luuid -lshcore
                RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "the inspector did not build")
endif()
# Reproducible: a second build in another folder makes the same bytes.
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${BUILD_DIR}-again -G Ninja
                    -DCMAKE_TOOLCHAIN_FILE=${SOURCE_DIR}/cmake/mingw-w64-x86_64.cmake
                    -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF OUTPUT_QUIET)
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR}-again OUTPUT_QUIET)
file(SHA256 ${BUILD_DIR}/win32/DevarariDuri.exe first)
file(SHA256 ${BUILD_DIR}-again/win32/DevarariDuri.exe second)
if(NOT first STREQUAL second)
    message(FATAL_ERROR "two builds of DevarariDuri.exe differ")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${BUILD_DIR} -DTARGET=win32/DevarariDuri.exe
                    "-DFILES=${EMBEDDED}" -P ${SOURCE_DIR}/tests/packaging/check_inputs.cmake
                RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "the Windows build does not track what it embeds")
endif()
file(SIZE ${BUILD_DIR}/win32/DevarariDuri.exe size)
message(STATUS "DevarariDuri.exe: ${size} bytes, imports ${imports}")
