#!/usr/bin/env bash
# Starts the Windows program under Wine on a virtual display, checks that its
# frame appears with a legible Japanese menu bar, chooses exit from the file
# menu by its keys and expects exit code 0; then starts it again and closes
# its frame (Alt+F4, WM_CLOSE), again expecting 0.
#   smoke.sh SAMPLE.EXE OUTPUT-FOLDER
set -euo pipefail
wd_name=smoke
. "$(dirname "$0")/wine_display.sh"
wd_on_display "$0" "$@"
exe=$1
out=$2
mkdir -p "$out"

# The menu bar is the first band of the client area.
menu_bar_legible() {
  wd_shot "$out/screen.xwd"
  python3 "$wd_here/screenshot.py" text "$out/screen.xwd" "$wd_x" "$wd_y" "$wd_width" 18
}

# run menu|close
run() {
  local how=$1 legible=0
  wd_start sample "$exe"
  wd_geometry sample
  # Polled: the first paint comes a moment after the frame.
  wd_poll 10 menu_bar_legible || legible=1
  python3 "$wd_here/screenshot.py" png "$out/screen.xwd" "$out/screen.png" \
    "$wd_x" "$wd_y" "$wd_width" "$wd_height"
  wd_close sample "$how"
  echo "smoke: screenshot in $out/screen.png"
  [ "$legible" -eq 0 ] || { echo "smoke: the menu bar shows no legible text" >&2; return 1; }
}

wd_session_start
run menu
run close
