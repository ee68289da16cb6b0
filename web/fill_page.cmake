# Puts the prerendered main window into the page's game area.
# Called with -DTEMPLATE=index.html -DFORM=form.html -DOUT=site/index.html
cmake_minimum_required(VERSION 3.25)
file(READ ${TEMPLATE} page)
file(READ ${FORM} form)
string(REPLACE "<main id=\"game\"></main>" "<main id=\"game\">${form}</main>" page "${page}")
file(WRITE ${OUT} "${page}")
