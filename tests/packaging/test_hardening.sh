#!/usr/bin/env bash
# Asks Debian's hardening-check about the built program: position-independent, stack
# protector, fortified libc calls, full RELRO (read-only relocations with immediate binding).
set -uo pipefail
# In the C locale: hardening-check sets LANG=C for the readelf it reads, but LC_ALL overrides
# that, and from a translated readelf it reads "no" where the answer is yes.
report=$(LC_ALL=C hardening-check "$1")
echo "$report"
status=0
for feature in "Position Independent Executable" "Stack protected" "Fortify Source functions" \
    "Read-only relocations" "Immediate binding"; do
    if ! grep -q "^ $feature: yes" <<<"$report"; then
        echo "FAIL: $feature" >&2
        status=1
    fi
done
exit $status
