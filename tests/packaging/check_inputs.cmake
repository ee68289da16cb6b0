# Checks that an executable is rebuilt when any file it embeds changes: ninja must count each
# of them among the target's inputs. Called with -DBUILD_DIR= -DTARGET= -DFILES=a;b;...
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ninja -C ${BUILD_DIR} -t inputs ${TARGET}
                OUTPUT_VARIABLE inputs RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "ninja cannot list the inputs of ${TARGET}")
endif()
string(REPLACE "\n" ";" inputs "${inputs}")
foreach(file IN LISTS FILES)
    if(NOT file IN_LIST inputs)
        message(FATAL_ERROR "${TARGET} is not rebuilt when ${file} changes")
    endif()
endforeach()
list(LENGTH FILES count)
message(STATUS "${TARGET} depends on all ${count} embedded files")
