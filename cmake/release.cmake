# The forms the release's facts take in the files that ship them, derived from the table in
# CMakeLists.txt, and the files every build configures from them: the header the forms and the
# logic read (release.h, target `release`), the Windows program's manifest and its packages'
# installer script and read-me, and the browser game's page and app manifest, written on every
# platform so that the tests can check them.

# The version block's text: the minor number in two digits ("1.00" for 1.0), as described.
set(minor ${PROJECT_VERSION_MINOR})
if(minor LESS 10)
    set(minor 0${minor})
endif()
set(DEVARARI_VERSION_TEXT ${PROJECT_VERSION_MAJOR}.${minor})
# Four numbers, as Windows' version resources and NSIS want them.
set(numbers ${PROJECT_VERSION_MAJOR} ${PROJECT_VERSION_MINOR})
foreach(part PATCH TWEAK)
    if("${PROJECT_VERSION_${part}}" STREQUAL "")
        list(APPEND numbers 0)
    else()
        list(APPEND numbers ${PROJECT_VERSION_${part}})
    endif()
endforeach()
list(JOIN numbers "," DEVARARI_VERSION_COMMAS)
list(JOIN numbers "." DEVARARI_VERSION_QUAD)

# The release date as the year of the copyright notices and as the Debian changelog's date
# (noon UTC). CMake formats a time it is given only through SOURCE_DATE_EPOCH, so the date's
# days since 1970 are counted here (the civil-calendar formula) and lent to it for a moment.
if(NOT DEVARARI_RELEASE_DATE MATCHES "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
    message(FATAL_ERROR "DEVARARI_RELEASE_DATE is not YYYY-MM-DD: ${DEVARARI_RELEASE_DATE}")
endif()
set(DEVARARI_YEAR ${CMAKE_MATCH_1})
math(EXPR month "${CMAKE_MATCH_2}")
math(EXPR day "${CMAKE_MATCH_3}")
set(year ${CMAKE_MATCH_1}) # counted from March, so that the leap day ends the year
if(month GREATER 2)
    math(EXPR shifted "${month} - 3")
else()
    math(EXPR shifted "${month} + 9")
    math(EXPR year "${year} - 1")
endif()
math(EXPR era "${year} / 400")
math(EXPR year_of_era "${year} - ${era} * 400")
math(EXPR day_of_year "(153 * ${shifted} + 2) / 5 + ${day} - 1")
math(EXPR day_of_era
     "${year_of_era} * 365 + ${year_of_era} / 4 - ${year_of_era} / 100 + ${day_of_year}")
math(EXPR DEVARARI_RELEASE_EPOCH "(${era} * 146097 + ${day_of_era} - 719468) * 86400 + 43200")
set(saved_epoch "$ENV{SOURCE_DATE_EPOCH}")
set(ENV{SOURCE_DATE_EPOCH} ${DEVARARI_RELEASE_EPOCH})
string(TIMESTAMP DEVARARI_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
if(saved_epoch STREQUAL "")
    unset(ENV{SOURCE_DATE_EPOCH})
else()
    set(ENV{SOURCE_DATE_EPOCH} "${saved_epoch}")
endif()

# The manual page's title: the program's name in capitals, as man pages are headed.
string(TOUPPER ${PROJECT_NAME} DEVARARI_MANUAL_TITLE)

configure_file(${CMAKE_CURRENT_LIST_DIR}/release.h.in ${PROJECT_BINARY_DIR}/release/release.h
               @ONLY)
add_library(release INTERFACE)
target_include_directories(release INTERFACE ${PROJECT_BINARY_DIR}/release)

# The read-me's heading is underlined to its length.
string(LENGTH "${DEVARARI_GAME} ${PROJECT_VERSION}" length)
string(REPEAT "=" ${length} DEVARARI_README_RULE)
configure_file(${PROJECT_SOURCE_DIR}/win32/PROCITAJ.txt.in ${PROJECT_BINARY_DIR}/PROCITAJ.txt
               @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/win32/DevarariDuri.manifest.in
               ${PROJECT_BINARY_DIR}/DevarariDuri.manifest @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/win32/installer.nsi.in ${PROJECT_BINARY_DIR}/installer.nsi
               @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/web/index.html ${PROJECT_BINARY_DIR}/web-page/index.html
               @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/web/manifest.webmanifest.in
               ${PROJECT_BINARY_DIR}/web-page/manifest.webmanifest @ONLY)
