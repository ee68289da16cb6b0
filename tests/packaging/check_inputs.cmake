# Checks that an executable is rebuilt when any file it embeds changes: ninja must count each
# of them among the target's inputs. Called with -DBUILD_DIR= -DTARGET= -DFILES=a;b;... and
# -DNINJA= where ninja is not the one on the search path.
cmake_minimum_required(VERSION 3.25)
if(NOT NINJA)
    set(NINJA ninja)
endif()
execute_process(COMMAND ${NINJA} -C ${BUILD_DIR} -t inputs ${TARGET}
                OUTPUT_VARIABLE inputs RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "ninja cannot list the inputs of ${TARGET}")
endif()
# ninja quotes a path as a shell would where it holds a space or another special character:
# 'a b', and ' itself as '\''. Each line is unquoted back into the path.
string(REPLACE "\n" ";" lines "${inputs}")
set(inputs)
foreach(line IN LISTS lines)
    if(line MATCHES "^'(.*)'$")
        string(REPLACE "'\\''" "'" line "${CMAKE_MATCH_1}")
    endif()
    list(APPEND inputs "${line}")
endforeach()
foreach(file IN LISTS FILES)
    if(NOT file IN_LIST inputs)
        message(FATAL_ERROR "${TARGET} is not rebuilt when ${file} changes")
    endif()
endforeach()
list(LENGTH FILES count)
message(STATUS "${TARGET} depends on all ${count} embedded files")
