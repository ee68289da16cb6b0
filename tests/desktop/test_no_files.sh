#!/usr/bin/env bash
# Plays a short game in the built program under strace in a private session (X server, bus):
# picks, a check, the About dialog, and exit by clicking CMD_Izlaz. The program must write or
# create no file outside what the toolkit itself keeps, and open no picture file.
# Usage: test_no_files.sh GAME TRACE_FILE
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
game=$1
trace=$2
rm -f "$trace"
# LeakSanitizer cannot work under ptrace; in the sanitizer build the other tests check leaks.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

"$here/with_session.sh" bash -c '
    set -euo pipefail
    game=$1 trace=$2
    source "$3"
    source "$4"

    strace -f -qq -e trace=%file -e signal=none -o "$trace" "$game" &
    traced=$!
    main=$(window "$main_title")
    keys "$main" Down Down Tab Tab Tab Tab Tab Down Return
    keys "$(window "$message_title")" Return
    [ "$(gone "$message_title")" = yes ]
    keys "$main" "$(access FRM_Main CMD_O)"
    keys "$(window "$about_title")" Return
    [ "$(gone "$about_title")" = yes ]
    # A click in the middle of CMD_Izlaz.
    read -r left top width height < <(described place FRM_Main CMD_Izlaz)
    xdotool mousemove --window "$main" $((left + width / 2)) $((top + height / 2)) click 1
    wait "$traced"
' run "$game" "$trace" "$here/x_session.sh" "$here/../described/described.sh"
echo "the game ended with exit code 0"

# The toolkit's own places: devices, the session's runtime folder, fontconfig's cache, the icon
# theme. Fontconfig keeps its cache where the XDG base directories say, in XDG_CACHE_HOME or else
# in HOME's .cache, and keeps none where neither is set. The folders given in the environment
# are matched as they are, whatever they hold.
literal() { sed 's/[][\\.*^$(){}+?|]/\\&/g' <<<"$1"; }
cache=${XDG_CACHE_HOME:-${HOME:+$HOME/.cache}}
allowed='^(/dev/|/proc/|'"$(literal "${TMPDIR:-/tmp}")"'/devarari-session\.|'"${cache:+$(literal "$cache")/fontconfig/|}"'/usr/share/icons/)'
status=0
writes=$(grep -E '(O_WRONLY|O_RDWR|O_CREAT|O_TRUNC)|^[0-9]+ +(creat|mkdir|mkdirat|rename|renameat2?|unlink|unlinkat|truncate|link|symlink)\(' "$trace" |
    grep -v ' = -1 ' || true)
while IFS= read -r call; do
    [ -n "$call" ] || continue
    path=$(sed -E 's/^[^"]*"([^"]*)".*/\1/' <<<"$call")
    # strace writes each byte beyond printable ASCII as \ooo: back to the byte it stands for.
    printf -v path '%b' "$(sed -E 's/\\([0-7]{1,3})/\\0\1/g' <<<"$path")"
    if ! grep -qE "$allowed" <<<"$path"; then
        echo "FAIL: writes $call" >&2
        status=1
    fi
done <<<"$writes"
pictures=$(grep -E '^[0-9]+ +open(at)?\(.*\.(png|bmp|gif|jpe?g|ico|svg|xpm)", ' "$trace" | grep -v ' = -1 ' |
    grep -vE '"/usr/share/icons/' || true)
if [ -n "$pictures" ]; then
    echo "FAIL: reads picture files:" >&2
    echo "$pictures" >&2
    status=1
fi
[ $status -eq 0 ] && echo "no file written outside the toolkit's own places, no picture file read"
exit $status
