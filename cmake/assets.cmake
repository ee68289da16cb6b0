# Reads the picture table of pictures/assets.h, one row to a line, into lists for the build:
# ASSET_NAMES (Icon, Logo, ...), ASSET_FILES (full paths), ASSET_RESOURCE_IDS and
# ASSET_RESOURCE_TYPES (Icon, Bitmap, RawData). Editing the table configures the build anew.
set(assets_header ${PROJECT_SOURCE_DIR}/pictures/assets.h)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${assets_header})
file(STRINGS ${assets_header} asset_rows REGEX "^ *\\{Asset::")
set(ASSET_NAMES)
set(ASSET_FILES)
set(ASSET_RESOURCE_IDS)
set(ASSET_RESOURCE_TYPES)
foreach(row IN LISTS asset_rows)
    if(NOT row MATCHES "\\{Asset::([A-Za-z]+), \"([^\"]+)\", \"[^\"]*\", 0x[0-9A-F]+, ([0-9]+), Resource::([A-Za-z]+)\\}")
        message(FATAL_ERROR "cannot read this row of pictures/assets.h: ${row}")
    endif()
    list(APPEND ASSET_NAMES ${CMAKE_MATCH_1})
    list(APPEND ASSET_FILES ${PROJECT_SOURCE_DIR}/pictures/${CMAKE_MATCH_2})
    list(APPEND ASSET_RESOURCE_IDS ${CMAKE_MATCH_3})
    list(APPEND ASSET_RESOURCE_TYPES ${CMAKE_MATCH_4})
endforeach()
list(LENGTH ASSET_NAMES asset_count)
if(asset_count EQUAL 0)
    message(FATAL_ERROR "no pictures read from pictures/assets.h")
endif()
