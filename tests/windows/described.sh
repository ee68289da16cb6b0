# The described game as the Wine tests use it (tests/described/described.sh), and the inspector
# run with the main window's title it looks for; sourced, not run.
source "$(dirname "${BASH_SOURCE[0]}")/../described/described.sh"

# The inspector finds the main window by the start of its title.
export DEVARARI_MAIN_TITLE=$main_caption
inspect() { wine "$inspector" "$@" 2>/dev/null | tr -d '\r'; }
