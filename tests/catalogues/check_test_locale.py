#!/usr/bin/python3
"""Every test of the suite runs in a language it states: its environment modifications set
LANGUAGE, so that a machine in another language (sr_RS.UTF-8) runs it as anywhere. A test
that sets ENVIRONMENT_MODIFICATION without APPEND drops the suite's setting.

Usage: check_test_locale.py BUILD_DIR
"""
import json
import subprocess
import sys

listing = subprocess.run(["ctest", "--show-only=json-v1", "--test-dir", sys.argv[1]],
                         check=True, capture_output=True, text=True).stdout
unset = []
for test in json.loads(listing)["tests"]:
    changes = [value for p in test.get("properties", [])
               if p["name"] == "ENVIRONMENT_MODIFICATION" for value in p["value"]]
    if not any(c.startswith("LANGUAGE=set:") for c in changes):
        unset.append(test["name"])
for name in unset:
    print("%s runs in the machine's language: its ENVIRONMENT_MODIFICATION sets no "
          "LANGUAGE (append to it: set_property(TEST ... APPEND PROPERTY ...))" % name)
sys.exit(1 if unset else 0)
