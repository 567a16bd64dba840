#!/usr/bin/env bash
# Draws a pen stroke in the editor under Wine with real mouse clicks and
# checks the view's screenshots: after the clicks a line joins each knot to
# the next; after Ctrl+Z the last knot's line is gone and the others stay.
#   pen_stroke.sh SAMPLE.EXE OUTPUT-FOLDER
set -euo pipefail
wd_name=pen_stroke
. "$(dirname "$0")/wine_display.sh"
wd_on_display "$0" "$@"
exe=$1
wd_output "$2"

# Page points: corner knots, so each segment is a straight line. The pointer
# then rests away from them all; the pen draws a line from the last knot to it.
knots=(100,300 250,100 400,300 520,120)
pointer=540,360

click() {
  local x=${1%,*} y=${1#*,}
  xdotool mousemove --sync $((wd_left + x)) $((wd_top + y)) click 1
}

wd_session_start
wd_start view "$exe"
# Room for the page whatever size Wine gives a new frame.
wd_move view 0 0 800 600
wd_focus view
wd_find_page view
echo "pen_stroke: page at $wd_left,$wd_top on the screen"

for knot in "${knots[@]}"; do
  click "$knot"
done
xdotool mousemove --sync $((wd_left + ${pointer%,*})) $((wd_top + ${pointer#*,}))
wd_poll 10 wd_shows stroke view "${knots[@]}" "@$pointer" || wd_failed "the stroke is not drawn" stroke
cat "$wd_out/stroke.txt"

# The accelerator needs the keyboard; the pointer stays where it is.
[ "$(xdotool getwindowfocus 2>/dev/null)" = "$(wd_window view)" ] || wd_focus view
xdotool key ctrl+z
unset 'knots[-1]'
wd_poll 10 wd_shows undone view "${knots[@]}" "@$pointer" ||
  wd_failed "undo left the last knot's line" undone
cat "$wd_out/undone.txt"

wd_close view close discard
rm -f "$wd_out"/*.xwd
echo "pen_stroke: screenshots in $wd_out"
