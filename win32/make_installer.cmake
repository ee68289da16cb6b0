# Runs makensis on the installer script with the program's size for the list of installed
# programs. Called with -DMAKENSIS= -DNSI= -DOUT= -DEXE= -DICON= -DLICENSE= -DREADME=
cmake_minimum_required(VERSION 3.25)
file(SIZE ${EXE} bytes)
math(EXPR kib "(${bytes} + 1023) / 1024")
execute_process(COMMAND ${MAKENSIS} -V2 -DOUT=${OUT} -DEXE=${EXE} -DICON=${ICON}
                    -DLICENSE=${LICENSE} -DREADME=${README}
                    -DSIZE_KB=${kib} ${NSI}
                RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "makensis failed")
endif()
