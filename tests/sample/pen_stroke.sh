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
out=$2
mkdir -p "$out"
rm -f "$out"/*.png "$out"/*.txt "$out"/*.xwd

# Page points: corner knots, so each segment is a straight line. The pointer
# then rests away from them all; the pen draws a line from the last knot to it.
knots=(100,300 250,100 400,300 520,120)
pointer=540,360
page_width=600
page_height=400

shot() {
  wd_shot "$out/$1.xwd"
  python3 "$wd_here/screenshot.py" png "$out/$1.xwd" "$out/$1.png" \
    "$wd_x" "$wd_y" "$wd_width" "$wd_height"
}

find_page() {
  shot start
  page=$(python3 "$wd_here/screenshot.py" page "$out/start.xwd" \
    "$wd_x" "$wd_y" "$wd_width" "$wd_height" "$page_width" "$page_height" 2>/dev/null)
}

# shows NAME POINTS...: the view shows the stroke through POINTS.
shows() {
  local name=$1
  shift
  shot "$name"
  python3 "$wd_here/screenshot.py" stroke "$out/$name.xwd" $page "$page_width" "$page_height" \
    "$@" >"$out/$name.txt"
}

failed() {
  echo "pen_stroke: $1; screenshots in $out:" >&2
  cat "$out/$2.txt" >&2 2>/dev/null || true
  exit 1
}

click() {
  local x=${1%,*} y=${1#*,}
  xdotool mousemove --sync $((left + x)) $((top + y)) click 1
}

wd_session_start
wd_start view "$exe"
# Room for the page whatever size Wine gives a new frame.
wd_move view 0 0 800 600
wd_geometry view
wd_focus view
wd_poll 20 find_page || failed "no page of ${page_width}x$page_height in the view" start
read -r left top <<<"$page"
echo "pen_stroke: page at $left,$top on the screen"

for knot in "${knots[@]}"; do
  click "$knot"
done
xdotool mousemove --sync $((left + ${pointer%,*})) $((top + ${pointer#*,}))
wd_poll 10 shows stroke "${knots[@]}" "@$pointer" || failed "the stroke is not drawn" stroke
cat "$out/stroke.txt"

# The accelerator needs the keyboard; the pointer stays where it is.
[ "$(xdotool getwindowfocus 2>/dev/null)" = "$(wd_window view)" ] || wd_focus view
xdotool key ctrl+z
unset 'knots[-1]'
wd_poll 10 shows undone "${knots[@]}" "@$pointer" || failed "undo left the last knot's line" undone
cat "$out/undone.txt"

wd_close view close
rm -f "$out"/*.xwd
echo "pen_stroke: screenshots in $out"
