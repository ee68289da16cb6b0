# Puts the prerendered main window into the page's game area, and its caption into the title.
# Called with -DTEMPLATE=index.html (as the release's facts configured it) -DFORM=form.html
# -DTITLE=title.txt -DOUT=site/index.html
cmake_minimum_required(VERSION 3.25)
file(READ ${TEMPLATE} page)
file(READ ${FORM} form)
file(READ ${TITLE} title)
string(STRIP "${title}" title)
string(REPLACE "<title></title>" "<title>${title}</title>" page "${page}")
set(area "<main id=\"game\" aria-busy=\"true\" inert>")
string(FIND "${page}" "${area}</main>" at)
if(at EQUAL -1)
    message(FATAL_ERROR "${TEMPLATE} has no empty game area ${area}</main> to write the window into")
endif()
string(REPLACE "${area}</main>" "${area}${form}</main>" page "${page}")
file(WRITE ${OUT} "${page}")
