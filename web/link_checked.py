#!/usr/bin/python3
"""Runs the browser game's link and fails it where ASYNCIFY's list names what the program lacks.

Binaryen only warns of a name in ASYNCIFY_ONLY that matches no function, and a function left
out of the list breaks the game at run time, when a box first waits: here the warning ends the
link. Usage: link_checked.py LINK-COMMAND...
"""
import subprocess
import sys

WARNING = "Asyncify onlylist contained a non-matching pattern"

link = subprocess.run(sys.argv[1:], stderr=subprocess.PIPE, check=False)
said = link.stderr.decode("utf-8", "replace")
sys.stderr.write(said)
if link.returncode != 0:
    sys.exit(link.returncode)
unmatched = [line for line in said.splitlines() if WARNING in line]
if unmatched:
    sys.stderr.write("link_checked.py: ASYNCIFY_ONLY names a function the program does not have;"
                     " its list in web/CMakeLists.txt is out of date:\n  "
                     + "\n  ".join(unmatched) + "\n")
    sys.exit(1)
