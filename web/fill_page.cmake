# Puts the prerendered main window into the page's game area, and its caption into the title.
# Called with -DTEMPLATE=index.html -DFORM=form.html -DTITLE=title.txt -DOUT=site/index.html
cmake_minimum_required(VERSION 3.25)
file(READ ${TEMPLATE} page)
file(READ ${FORM} form)
file(READ ${TITLE} title)
string(STRIP "${title}" title)
string(REPLACE "<title></title>" "<title>${title}</title>" page "${page}")
string(REPLACE "<main id=\"game\"></main>" "<main id=\"game\">${form}</main>" page "${page}")
file(WRITE ${OUT} "${page}")
