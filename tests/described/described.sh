# The described game for the shell tests, read from tests/described.json; sourced, not run.
# The windows' titles as extended regular expressions (main_title matches any title that starts
# as the description says), the first tab stop, how many pixels of a house picture are in the
# house's colour, and the access keys.

described() { /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/described.py" "$@"; }
# pattern TEXT: an extended regular expression that matches TEXT as it is.
pattern() { sed 's/[][\\.*^$(){}+?|]/\\&/g' <<<"$1"; }

main_caption=$(described form-caption FRM_Main) # how the main window's title starts
about_caption=$(described form-caption FRM_O)
message_caption=$(described message title)
main_title="^$(pattern "$main_caption")"
about_title="^$(pattern "$about_caption")$"
message_title="^$(pattern "$message_caption")$"
first_stop=$(described tab-order FRM_Main)
first_stop=${first_stop%%$'\n'*}
house_pixels=$(described house-pixels)

# access FORM NAME: the key that presses a button, Alt and its caption's marked letter, as
# xdotool names it.
access() { described access "$1" "$2"; }
