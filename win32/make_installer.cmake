# Runs makensis on the installer script with the program's size for the list of installed
# programs. Called with -DMAKENSIS= -DNSI= -DOUT= -DEXE= -DICON= -DLICENSE= -DREADME=
# -DTEXTS=
cmake_minimum_required(VERSION 3.25)
file(SIZE ${EXE} bytes)
math(EXPR kib "(${bytes} + 1023) / 1024")
# In C.UTF-8 whatever the builder's locale: in a Turkish one makensis cannot read its own
# "!define /IfNDef" (its "I" has no plain "i" there), and in plain C it cannot take a path that
# holds a letter beyond ASCII.
execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 ${MAKENSIS} -V2 -DOUT=${OUT}
                    -DEXE=${EXE} -DICON=${ICON} -DLICENSE=${LICENSE} -DREADME=${README}
                    -DTEXTS=${TEXTS}
                    -DSIZE_KB=${kib} ${NSI}
                RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "makensis failed")
endif()
