#!/usr/bin/env bash
# Instances of the editor under Wine pass a drawing through the system
# clipboard: a stroke drawn and copied in one is pasted in a second while the
# first runs (rendered on request), and in a third after the first has closed
# (rendered on its way out); each paste is seen in a screenshot.
#   clipboard_exchange.sh SAMPLE.EXE OUTPUT-FOLDER
set -euo pipefail
wd_name=clipboard_exchange
. "$(dirname "$0")/wine_display.sh"
wd_on_display "$0" "$@"
exe=$1
out=$2
mkdir -p "$out"
rm -f "$out"/*.png "$out"/*.txt "$out"/*.xwd

knots=(120,320 260,80 420,300)
page_width=600
page_height=400

# shot NAME INSTANCE: a screenshot of the instance's frame
shot() {
  wd_geometry "$2"
  wd_shot "$out/$1.xwd"
  python3 "$wd_here/screenshot.py" png "$out/$1.xwd" "$out/$1.png" \
    "$wd_x" "$wd_y" "$wd_width" "$wd_height"
}

# find_page INSTANCE: sets page to the screen position of its page
find_page() {
  shot "start-$1" "$1"
  page=$(python3 "$wd_here/screenshot.py" page "$out/start-$1.xwd" \
    "$wd_x" "$wd_y" "$wd_width" "$wd_height" "$page_width" "$page_height" 2>/dev/null)
}

# shows NAME INSTANCE LEFT TOP POINTS...: its view shows the stroke
shows() {
  local name=$1 instance=$2 left=$3 top=$4
  shift 4
  shot "$name" "$instance"
  python3 "$wd_here/screenshot.py" stroke "$out/$name.xwd" "$left" "$top" \
    "$page_width" "$page_height" "$@" >"$out/$name.txt"
}

failed() {
  echo "clipboard_exchange: $1; screenshots in $out:" >&2
  cat "$out/$2.txt" >&2 2>/dev/null || true
  exit 1
}

# start INSTANCE X: a new instance, its frame at X, its page found
start() {
  wd_start "$1" "$exe"
  wd_move "$1" "$2" 0 800 600
  wd_focus "$1"
  wd_poll 20 find_page "$1" || failed "no page of ${page_width}x$page_height in $1" "start-$1"
  read -r left top <<<"$page"
}

# Keys reach the instance started last (see wine_display.sh), so each one
# gets its keys while it is the newest.
wd_session_start
start source 0
for knot in "${knots[@]}"; do
  xdotool mousemove --sync $((left + ${knot%,*})) $((top + ${knot#*,})) click 1
done
# Escape ends the stroke, so that no line follows the pointer.
xdotool key Escape
wd_poll 10 shows drawn source "$left" "$top" "${knots[@]}" || failed "the stroke is not drawn" drawn
xdotool key ctrl+c

# Pasted where it lay on the source's page, while the source runs.
start target 800
xdotool key ctrl+v
wd_poll 10 shows pasted target "$left" "$top" "${knots[@]}" ||
  failed "the paste in the target shows no stroke" pasted
cat "$out/pasted.txt"
wd_close target close

# Copied again, the drawing is only promised once more; the source renders
# it as it closes, and a paste afterwards finds it.
xdotool key ctrl+c
wd_close source close
start later 800
xdotool key ctrl+v
wd_poll 10 shows later later "$left" "$top" "${knots[@]}" ||
  failed "after the source closed, the paste shows no stroke" later
cat "$out/later.txt"
wd_close later close

rm -f "$out"/*.xwd
echo "clipboard_exchange: screenshots in $out"
