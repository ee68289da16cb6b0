#!/usr/bin/python3
"""Runs Debian's Orca screen reader for one test session, writing every line it would speak
into a log. Orca's own launcher refuses to start while any other Orca of the same user runs,
on any bus; this one starts it the same way but keeps to the session it was started in, so
that tests in parallel each have their own. No speech server is used: what Orca says is read
from its log ("SPEECH OUTPUT: '...'").
Usage: orca_here.py LOG PREFERENCES_FOLDER"""
import sys

log, preferences = sys.argv[1:3]
from orca import debug  # noqa: E402  (Orca's modules read the debug settings as they load)

debug.debugLevel = debug.LEVEL_INFO
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = open(log, "w", buffering=1, encoding="utf-8")

from orca import orca  # noqa: E402

manager = orca.getSettingsManager()
manager.activate(preferences, {
    "speechServerFactory": None,   # no speech server: the log is what is heard
    "speechFactoryModules": [],
    "enableBraille": False,
    "enableSound": False,
    "enableMouseReview": False,
    "enableKeyEcho": False,        # what the keys do is heard, not their names
})
sys.path.insert(0, manager.getPrefsDir())
sys.exit(orca.main())
