# Shell helpers that read a Wayland client's WAYLAND_DEBUG log, for tests that play the game on
# weston; sourced, not run. Each reads the log named by $log as it stands.

# requests PATTERN: how many requests of the game's log match (an extended regex).
requests() { grep -cE -- "-> $1" "$log"; }

# requests_of ID PATTERN: how many requests match from the newest toplevel ID's creation on.
# libwayland gives a freed id to the next new object, so a window's id may have named one before.
requests_of() {
    local from
    from=$(grep -nE -- "-> xdg_surface@[0-9]+\.get_toplevel\(new id xdg_toplevel@$1\)" "$log" |
        tail -n 1 | cut -d: -f1)
    [ -n "$from" ] || { echo "no xdg_toplevel@$1 made"; return 1; }
    tail -n +"$from" "$log" | grep -cE -- "-> $2"
}

# toplevel TITLE: the object id of the newest toplevel given that title.
toplevel() {
    grep -E -- "-> xdg_toplevel@[0-9]+\.set_title\(\"$1\"\)" "$log" | tail -n 1 |
        sed -E 's/.*xdg_toplevel@([0-9]+)\..*/\1/'
}

# keyboard: the surface the keyboard is on, as the compositor last told the game, or none.
keyboard() {
    grep -oE 'wl_keyboard@[0-9]+\.(enter\([0-9]+, wl_surface@[0-9]+|leave)' "$log" | tail -n 1 |
        sed -E 's/.*(wl_surface@[0-9]+)$/\1/; s/.*leave$/none/'
}

# active: succeeds once the game has made the window with the keyboard its active window, so
# that its access keys work. Having the keyboard is not enough: Qt makes the window active only
# when a wl_display.sync it sends on the keyboard's entry (or has pending then) comes back, and
# until then Alt+letter finds no button.
active() {
    awk '
        /wl_keyboard@[0-9]+\.enter\(/ { entered = 1; back = 0; next }
        /wl_keyboard@[0-9]+\.leave\(/ { entered = 0; next }
        match($0, /-> wl_display@1\.sync\(new id wl_callback@[0-9]+\)/) {
            id = substr($0, RSTART, RLENGTH); sub(/.*@/, "", id); sub(/\)/, "", id)
            syncs[id] = 1
            next
        }
        match($0, /wl_callback@[0-9]+\.done\(/) {
            id = substr($0, RSTART, RLENGTH); sub(/.*@/, "", id); sub(/\..*/, "", id)
            if (entered && (id in syncs)) back = 1
            delete syncs[id]
        }
        END { exit !(entered && back) }' "$log"
}

# game_said: what the game wrote to its standard error besides the protocol log (a warning of
# Qt's, a sanitizer's report), its last 40 lines, for a test that failed to show.
game_said() {
    local said
    said=$(grep -avE '^\[ *[0-9]+\.[0-9]+\] ' "$log" 2>/dev/null)
    [ -n "$said" ] || return 0
    echo "the game's last words besides the protocol:" >&2
    tail -n 40 <<<"$said" >&2
}
