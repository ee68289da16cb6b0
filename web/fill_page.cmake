# Puts the prerendered main window into the page's game area, and its caption into the title.
# What the page says without scripts it says in the other languages too (prerender's
# "noscript"), after the described texts.
# Called with -DTEMPLATE=index.html (as the release's facts configured it) -DFORM=form.html
# -DTITLE=title.txt -DNOSCRIPT=noscript.html -DOUT=site/index.html
cmake_minimum_required(VERSION 3.25)
file(READ ${TEMPLATE} page)
file(READ ${FORM} form)
file(READ ${TITLE} title)
file(READ ${NOSCRIPT} noscript)
string(STRIP "${noscript}" noscript)
string(STRIP "${title}" title)
string(REPLACE "<title></title>" "<title>${title}</title>" page "${page}")
set(area "<main id=\"game\" aria-busy=\"true\" inert>")
string(FIND "${page}" "${area}</main>" at)
if(at EQUAL -1)
    message(FATAL_ERROR "${TEMPLATE} has no empty game area ${area}</main> to write the window into")
endif()
string(REPLACE "${area}</main>" "${area}${form}</main>" page "${page}")
string(FIND "${page}" "</p></div></noscript>" at)
if(at EQUAL -1 OR noscript STREQUAL "")
    message(FATAL_ERROR "${TEMPLATE} has no paragraph ending its noscript, or no other languages came")
endif()
string(REPLACE "</p></div></noscript>" "</p>${noscript}</div></noscript>" page "${page}")
file(WRITE ${OUT} "${page}")
