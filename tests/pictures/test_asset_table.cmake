# The asset table as the build reads it: spacing and comments are free, and each kind of bad
# row stops the configuration with the table's line named. Called with -DREADER= (the reader,
# read_assets.cmake) -DTABLE= (the table) -DPICTURES= (the picture folder) -DWORK= (a folder).
include(${READER})
file(READ ${TABLE} table)
file(MAKE_DIRECTORY ${WORK})
set(failures 0)

# The same rows aligned otherwise, with tabs, blank lines and trailing comments, read alike.
read_assets(${TABLE} ${PICTURES})
set(rows "${ASSET_ROWS}")
set(files "${ASSET_FILES}")
string(REGEX REPLACE "\n([A-Za-z])" "\n\n\t\\1" respaced "${table}")
string(REGEX REPLACE "([^ \n])  +" "\\1\t " respaced "${respaced}")
file(WRITE ${WORK}/respaced.txt "# spaced anew\n${respaced}\n   \n")
read_assets(${WORK}/respaced.txt ${PICTURES})
if(NOT ASSET_ROWS STREQUAL rows OR NOT ASSET_FILES STREQUAL files)
    message(SEND_ERROR "the table spaced anew reads otherwise:\n${ASSET_ROWS}")
    math(EXPR failures "${failures} + 1")
endif()

# A row put in place of the row of an asset, and what the build must say of it at that line.
set(cases
    "Logo|Logo logo.gif - - RawData|5 columns, not 6"
    "Logo|Logo logo.gif - - Cursor 201|the resource Cursor is not Icon, Bitmap or RawData"
    "HouseZuta|House-Zuta kuca_zuta.bmp Zuta FFFF00 Bitmap 105|the asset House-Zuta is no C++ name"
    "HouseZuta|HouseBela kuca_zuta.bmp Zuta FFFF00 Bitmap 105|the asset HouseBela is listed twice"
    "HouseZuta|HouseZuta kuca_zuta.gif Zuta FFFF00 Bitmap 105|no picture file kuca_zuta.gif"
    "HouseZuta|HouseZuta kuca_bela.bmp Zuta FFFF00 Bitmap 105|the file kuca_bela.bmp is listed twice"
    "HouseZuta|HouseZuta kuca_zuta.bmp Zuta - Bitmap 105|a house has both a colour word and a paint"
    "HouseZuta|HouseZuta kuca_zuta.bmp Bela FFFF00 Bitmap 105|the colour word Bela selects two houses"
    "HouseZuta|HouseZuta kuca_zuta.bmp Zuta FFFF0 Bitmap 105|the paint FFFF0 is not a colour RRGGBB"
    "HouseZuta|HouseZuta kuca_zuta.bmp Zuta FFFF00 Bitmap 101|the resource id 101 is taken twice"
    "HouseZuta|HouseZuta kuca_zuta.bmp Zuta FFFF00 Bitmap 70000|the resource id 70000 is not a number"
)
foreach(case IN LISTS cases)
    string(REPLACE "|" ";" case "${case}")
    list(GET case 0 asset)
    list(GET case 1 row)
    list(GET case 2 said)
    string(FIND "${table}" "\n${asset} " at)
    string(SUBSTRING "${table}" 0 ${at} before)
    string(REGEX MATCHALL "\n" breaks "${before}\n\n")
    list(LENGTH breaks line) # the line after the breaks before it
    string(REGEX REPLACE "\n${asset} [^\n]*" "\n${row}" bad "${table}")
    file(WRITE ${WORK}/bad.txt "${bad}")
    execute_process(COMMAND ${CMAKE_COMMAND} -DTABLE=${WORK}/bad.txt -DPICTURES=${PICTURES}
                            -P ${READER}
                    RESULT_VARIABLE result ERROR_VARIABLE error)
    string(REGEX REPLACE "[ \n]+" " " error "${error}")
    string(FIND "${error}" "bad.txt:${line}: ${said}" found)
    if(result EQUAL 0 OR found EQUAL -1)
        message(SEND_ERROR "'${row}' at line ${line}: expected '${said}', got (${result}) ${error}")
        math(EXPR failures "${failures} + 1")
    endif()
endforeach()

# A table of comments alone.
file(WRITE ${WORK}/empty.txt "# asset file colour paint resource id\n")
execute_process(COMMAND ${CMAKE_COMMAND} -DTABLE=${WORK}/empty.txt -DPICTURES=${PICTURES}
                        -P ${READER}
                RESULT_VARIABLE result ERROR_VARIABLE error)
string(REGEX REPLACE "[ \n]+" " " error "${error}")
if(result EQUAL 0 OR NOT error MATCHES "empty.txt: no pictures in the table")
    message(SEND_ERROR "an empty table: got (${result}) ${error}")
    math(EXPR failures "${failures} + 1")
endif()

list(LENGTH cases count)
message(STATUS "the table spaced anew, ${count} bad rows and an empty table: ${failures} failed")
