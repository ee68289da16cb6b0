# Runs the picture generator into a folder of the build and compares each file it writes with
# the committed one. Called with -DGENERATOR= -DSOURCE_DIR= -DOUT_DIR= -DPREVIEW_DIR= -DFILES=
execute_process(COMMAND ${GENERATOR} ${OUT_DIR} ${PREVIEW_DIR} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the generator failed: ${result}")
endif()
string(REPLACE "," ";" FILES "${FILES}")
foreach(file IN LISTS FILES)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${SOURCE_DIR}/${file} ${OUT_DIR}/${file}
                    RESULT_VARIABLE differs)
    if(NOT differs EQUAL 0)
        message(FATAL_ERROR "${file} differs from what the generator writes")
    endif()
endforeach()
message(STATUS "all pictures remade identically; previews in ${PREVIEW_DIR}")
