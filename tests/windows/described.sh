# What every Wine test shares; sourced, not run: the X session's helpers and checks
# (tests/desktop/x_session.sh), the described game (tests/described/described.sh), the inspector
# run with the main window's title it looks for, and what the tests read from screenshots.
source "$(dirname "${BASH_SOURCE[0]}")/../desktop/x_session.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../described/described.sh"

# The inspector finds the main window by the start of its title.
export DEVARARI_MAIN_TITLE=$main_caption
inspect() { wine "$inspector" "$@" 2>/dev/null | tr -d '\r'; }
# answer COMMAND...: what COMMAND prints, once it prints anything: a window the inspector has
# just been told about may not answer at once. The test ends where it never answers.
answer() {
    local answered=
    answers() { answered=$("$@") && [ -n "$answered" ]; }
    eventually answers "$@" || need "an answer from $*" "" "something"
    echo "$answered"
}

# ImageMagick's answers are read in the C locale: under a Turkish one, ImageMagick 6 finds no
# coder for "info:" and writes a file of that name instead. The answers go to standard output
# ("info:-"), never to a file.
# pixels IMAGE COLOUR [LEFT WIDTH]: the pixels of that colour in the image, or in its band of
# columns LEFT to LEFT + WIDTH.
pixels() {
    LC_ALL=C convert "$1" ${3:+-crop "${4}x4000+$3+0"} -fill black +opaque "$2" \
        -fill white -opaque "$2" -format '%[fx:int(mean*w*h+0.5)]' info:-
}
# colour_count IMAGE [GEOMETRY]: how many colours the image holds, or the part of it GEOMETRY crops.
colour_count() { LC_ALL=C convert "$1" ${2:+-crop "$2" +repage} -unique-colors -format '%k' info:-; }
# image_size IMAGE: "width height".
image_size() { LC_ALL=C identify -format '%w %h' "$1"; }

# within WHAT VALUE LOW HIGH: a check that VALUE is a whole number from LOW to HIGH. An empty or
# other answer fails, as one out of the range does.
within() {
    if [[ $2 =~ ^[0-9]+$ ]] && [ "$2" -ge "$3" ] && [ "$2" -le "$4" ]; then
        check "$1" "$2" "$2"
    else
        check "$1" "$2" "from $3 to $4"
    fi
}
# inside VALUE LOW HIGH: whether VALUE is a whole number from LOW to HIGH, for waits.
inside() { [[ $1 =~ ^[0-9]+$ ]] && [ "$1" -ge "$2" ] && [ "$1" -le "$3" ]; }
