# The described game as the Wine tests use it, read from tests/described.json; sourced, not run.
# The windows' titles as patterns for x_session.sh's window and gone, the first tab stop, the
# access keys, and the inspector run with the main window's title it looks for.

described() { /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/../described/described.py" "$@"; }
# pattern TEXT: an extended regular expression that matches TEXT as it is.
pattern() { sed 's/[][\\.*^$(){}+?|]/\\&/g' <<<"$1"; }

main_caption=$(described form-caption FRM_Main) # how the main window's title starts
about_caption=$(described form-caption FRM_O)
message_caption=$(described message title)
main_title="^$(pattern "$main_caption")"
about_title="^$(pattern "$about_caption")$"
message_title="^$(pattern "$message_caption")$"
first_stop=$(described tab-order FRM_Main | head -n 1)

# access FORM NAME: the key that presses a button, Alt and its caption's marked letter.
access() {
    local caption
    caption=$(described caption "$1" "$2")
    caption=${caption#*&}
    echo "alt+${caption:0:1}" | tr '[:upper:]' '[:lower:]'
}

# The inspector finds the main window by the start of its title.
export DEVARARI_MAIN_TITLE=$main_caption
inspect() { wine "$inspector" "$@" 2>/dev/null | tr -d '\r'; }
