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
wd_output "$2"

knots=(120,320 260,80 420,300)

# start INSTANCE X: a new instance, its frame at X, its page found
start() {
  wd_start "$1" "$exe"
  wd_move "$1" "$2" 0 800 600
  wd_focus "$1"
  wd_find_page "$1"
}

# Keys reach the instance started last (see wine_display.sh), so each one
# gets its keys while it is the newest.
wd_session_start
start source 0
for knot in "${knots[@]}"; do
  xdotool mousemove --sync $((wd_left + ${knot%,*})) $((wd_top + ${knot#*,})) click 1
done
# Escape ends the stroke, so that no line follows the pointer.
xdotool key Escape
wd_poll 10 wd_shows drawn source "${knots[@]}" || wd_failed "the stroke is not drawn" drawn
xdotool key ctrl+c

# Pasted where it lay on the source's page, while the source runs.
start target 800
xdotool key ctrl+v
wd_poll 10 wd_shows pasted target "${knots[@]}" ||
  wd_failed "the paste in the target shows no stroke" pasted
cat "$wd_out/pasted.txt"
wd_close target close discard

# Copied again, the drawing is only promised once more; the source renders
# it as it closes, and a paste afterwards finds it.
xdotool key ctrl+c
wd_close source close discard
start later 800
xdotool key ctrl+v
wd_poll 10 wd_shows later later "${knots[@]}" ||
  wd_failed "after the source closed, the paste shows no stroke" later
cat "$wd_out/later.txt"
wd_close later close discard

rm -f "$wd_out"/*.xwd
echo "clipboard_exchange: screenshots in $wd_out"
