# Cross-builds the Windows game once, checks that it imports nothing but system DLLs and holds
# nothing that would make another build of the same sources differ, and builds the tests'
# inspector.
# Checks too that every embedded file (EMBEDDED) is an input of the executable.
# Called with -DSOURCE_DIR= -DBUILD_DIR= -DEMBEDDED=
cmake_minimum_required(VERSION 3.25)
include(${SOURCE_DIR}/cmake/windows_build.cmake)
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
                    -o ${BUILD_DIR}/inspector.exe -lversion -lole32 -loleacc -loleaut32 -luuid -lshcore -lgdi32
                RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "the inspector did not build")
endif()
# Reproducible, without compiling the game a second time: what makes two builds of the same
# sources differ is the linker's time stamp or a folder's path written into the program, and
# neither may be in it.
if(NOT headers MATCHES "Time/Date[ \t]+(Thu Jan  1 00:00:00 1970|0+)\n")
    string(REGEX MATCH "Time/Date[^\n]*" stamp "${headers}")
    message(FATAL_ERROR "DevarariDuri.exe carries a time stamp: ${stamp}")
endif()
file(STRINGS ${BUILD_DIR}/win32/DevarariDuri.exe texts LENGTH_MINIMUM 6)
foreach(folder ${SOURCE_DIR} ${BUILD_DIR})
    string(FIND "${texts}" "${folder}" at)
    if(NOT at EQUAL -1)
        message(FATAL_ERROR "DevarariDuri.exe holds the path ${folder}")
    endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${BUILD_DIR} -DTARGET=win32/DevarariDuri.exe
                    "-DFILES=${EMBEDDED}" -P ${SOURCE_DIR}/tests/packaging/check_inputs.cmake
                RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "the Windows build does not track what it embeds")
endif()
file(SIZE ${BUILD_DIR}/win32/DevarariDuri.exe size)
message(STATUS "DevarariDuri.exe: ${size} bytes, imports ${imports}")
