#!/usr/bin/env bash
# Starts the Windows program under Wine on a virtual display, checks that its
# frame appears with a legible Japanese menu bar, chooses exit from the file
# menu by its keys and expects exit code 0; then starts it again and closes
# its frame (Alt+F4, WM_CLOSE), again expecting 0.
#   smoke.sh SAMPLE.EXE OUTPUT-FOLDER
set -euo pipefail
inner=0
if [ "${1:-}" = --on-display ]; then
  inner=1
  shift
fi
exe=$1
out=$2
here=$(cd "$(dirname "$0")" && pwd)
for tool in xvfb-run xdotool xwd wine python3; do
  command -v "$tool" >/dev/null || { echo "smoke: $tool is missing" >&2; exit 1; }
done
mkdir -p "$out"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

# run menu|close
run() {
  local how=$1
  wine "$exe" &
  local pid=$! window="" i
  for i in $(seq 1 60); do
    window=$(xdotool search --name '^title1' 2>/dev/null | head -1) || true
    [ -n "$window" ] && break
    sleep 0.5
  done
  if [ -z "$window" ]; then
    echo "smoke: no frame window appeared" >&2
    kill "$pid" 2>/dev/null || true
    return 1
  fi
  sleep 2  # the first paint
  eval "$(xdotool getwindowgeometry --shell "$window")"
  xwd -root -silent >"$out/screen.xwd"
  python3 "$here/screenshot.py" png "$out/screen.xwd" "$out/screen.png" "$X" "$Y" "$WIDTH" "$HEIGHT"
  local legible=0
  # The menu bar is the first band of the client area.
  python3 "$here/screenshot.py" text "$out/screen.xwd" "$X" "$Y" "$WIDTH" 18 || legible=1
  xdotool windowfocus --sync "$window"
  if [ "$how" = menu ]; then
    xdotool key alt+f
    sleep 0.5
    xdotool key x
  else
    xdotool key alt+F4
  fi
  local code=0
  for i in $(seq 1 40); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.25
  done
  if kill -0 "$pid" 2>/dev/null; then
    echo "smoke: the program did not end after exit was chosen" >&2
    kill "$pid"
    return 1
  fi
  wait "$pid" || code=$?
  echo "smoke: $how: exit code $code; screenshot in $out/screen.png"
  [ "$legible" -eq 0 ] || { echo "smoke: the menu bar shows no legible text" >&2; return 1; }
  [ "$code" -eq 0 ]
}
if [ "$inner" -eq 1 ]; then
  # A prefix of its own whose first program starts on this display: a Wine
  # session begun without one never shows a window.
  WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/kavrel-smoke.XXXXXX")
  export WINEPREFIX
  trap 'wineserver -k 2>/dev/null || true; rm -rf "$WINEPREFIX"' EXIT
  wine wineboot --init >/dev/null 2>&1
  "$here/../../scripts/wine-fonts.sh"
  run menu
  run close
else
  xvfb-run -a -s "-screen 0 1024x768x24" "$0" --on-display "$exe" "$out"
fi
