# Writes the script of the other languages with the page's own words in each (prerender's
# "words") in its place.
# Called with -DTEMPLATE=languages.js -DWORDS=page_words.json -DOUT=stage/languages.js
cmake_minimum_required(VERSION 3.25)
file(READ ${TEMPLATE} script)
file(READ ${WORDS} words)
string(STRIP "${words}" words)
string(FIND "${script}" "/*@PAGE_WORDS@*/" at)
if(at EQUAL -1 OR words STREQUAL "")
    message(FATAL_ERROR "${TEMPLATE} has no /*@PAGE_WORDS@*/ to write the words into, or none came")
endif()
string(REPLACE "/*@PAGE_WORDS@*/" "${words}" script "${script}")
file(WRITE ${OUT} "${script}")
