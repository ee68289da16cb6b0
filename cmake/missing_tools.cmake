# missing_tools(<variable> [PROGRAMS <program>...] [PYTHON <module>...]): sets <variable> to
# what of these is not on this machine, as a configure summary names it ("", all are there): a
# program not on the search path, a module that Debian's Python does not import.
function(missing_tools variable)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "PROGRAMS;PYTHON")
    set(missing)
    foreach(program IN LISTS arg_PROGRAMS)
        string(MAKE_C_IDENTIFIER "DEVARARI_FOUND_${program}" found)
        find_program(${found} ${program})
        mark_as_advanced(${found})
        if(NOT ${found})
            list(APPEND missing ${program})
        endif()
    endforeach()
    foreach(module IN LISTS arg_PYTHON)
        # A folder that a removed package left behind imports too, as an empty namespace package.
        execute_process(COMMAND /usr/bin/python3 -c "import ${module}; assert ${module}.__file__"
                        RESULT_VARIABLE failed OUTPUT_QUIET ERROR_QUIET)
        if(failed)
            list(APPEND missing "Python's ${module}")
        endif()
    endforeach()
    list(JOIN missing ", " missing)
    set(${variable} "${missing}" PARENT_SCOPE)
endfunction()
