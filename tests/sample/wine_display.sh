# Sourced by the tests that drive the Windows editor under Wine on a virtual
# display. A test script calls wd_on_display "$0" "$@" first, which runs it
# again inside xvfb-run; there wd_session_start makes a Wine prefix of its
# own, and each wd_start starts one instance of the program and finds its
# frame, addressed afterwards by the name the test gave it.
#
#   wd_on_display SCRIPT ARGS...  re-runs SCRIPT on a fresh virtual display
#   wd_make_prefix DIR            makes a prefix to copy for each session
#   wd_session_start              prefix, wine server; cleans up at exit
#   wd_start NAME EXE [ARGS...]   starts EXE, waits for its frame window (in
#                                 the language wd_lang names, as LC_ALL)
#   wd_window NAME                prints the X window of NAME's frame
#   wd_geometry NAME              sets wd_x wd_y wd_width wd_height to the
#                                 screen rectangle of NAME's frame
#   wd_move NAME X Y W H          moves and sizes NAME's frame (the display
#                                 holds two frames of 800 x 600 side by side)
#   wd_focus NAME                 raises NAME's frame and gives it the X focus
#   wd_shot FILE.xwd              a screenshot of the whole display
#   wd_close NAME menu|close [discard]
#                                 ends NAME from its menu or by Alt+F4 and
#                                 fails unless it exits with code 0; discard:
#                                 the drawing has unsaved changes, so the
#                                 editor must ask first, and is told No
#   wd_poll TIMEOUT COMMAND...    reruns COMMAND until it succeeds or the
#                                 timeout (seconds) has passed
#
# The view's 600 x 400 page at 100 %, with screenshots and the reports of
# their checks in one folder:
#   wd_output DIR                 the folder, emptied of an earlier run's files
#   wd_frame_shot NAME INSTANCE   NAME.xwd of the display, NAME.png of the frame
#   wd_find_page INSTANCE         polls until the frame shows its page, then
#                                 sets wd_left wd_top to its screen corner
#   wd_shows NAME INSTANCE POINTS...  the page shows the stroke through the
#                                 page POINTS x,y and nothing else (@x,y: the
#                                 pen's line from the last point to x,y may
#                                 show too); the report goes to NAME.txt
#   wd_failed WHAT NAME           says WHAT with NAME's report and exits
#
# With two instances, the pointer reaches either, but keys reach only the
# one Wine holds in front: the one started last and, once it has ended, the
# one before it. The X focus (wd_focus) does not bring an earlier frame to
# the front while a later one runs.

wd_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
declare -gA wd_pid=() wd_window=()
# The frames' titles begin with the first document's title.
wd_title='^title'

wd_fail() {
  echo "${wd_name:-wine_display}: $*" >&2
  return 1
}

wd_on_display() {
  local script=$1
  shift
  local tool
  for tool in xvfb-run xdotool xwd wine wineserver python3; do
    command -v "$tool" >/dev/null || { wd_fail "$tool is missing"; exit 1; }
  done
  if [ -z "${WD_ON_DISPLAY:-}" ]; then
    WD_ON_DISPLAY=1 exec xvfb-run -a -s "-screen 0 1600x900x24" "$script" "$@"
  fi
}

wd_poll() {
  local timeout=$1 start=$SECONDS
  shift
  until "$@"; do
    [ $((SECONDS - start)) -lt "$timeout" ] || return 1
    sleep 0.2
  done
}

wd_cleanup() {
  local name
  for name in "${!wd_pid[@]}"; do
    kill "${wd_pid[$name]}" 2>/dev/null || true
  done
  wineserver -k 2>/dev/null || true
  [ -z "${wd_prefix:-}" ] || rm -rf "$wd_prefix"
}

# Made by wineboot on a display (the first program of a Wine session must
# start on one, or the session never shows a window), with the Japanese font
# links.
wd_init_prefix() {
  wine wineboot --init >/dev/null 2>&1
  "$wd_here/../../scripts/wine-fonts.sh"
}

# Its server is gone once this returns, so the files are complete.
wd_make_prefix() {
  (
    export WINEPREFIX=$1
    wd_init_prefix
    wineserver -w
  )
}

# Each session has a fresh prefix of its own: a copy of WD_PREFIX_TEMPLATE
# (made once for a test run by wd_make_prefix) when there is one, which saves
# the wineboot of many seconds, or else a new one.
wd_session_start() {
  export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  local template=${WD_PREFIX_TEMPLATE:-} copied=0
  if [ -n "$template" ] && [ -f "$template/system.reg" ]; then
    template=$(cd "$template" && pwd)  # Wine takes only an absolute prefix
    # Beside the template, so that hard links reach: the system folder, most
    # of the size and never written to, is linked; the rest (registry, ini
    # files, the user's folders) is copied, as programs may write to it.
    wd_prefix=$(mktemp -d "$template.XXXXXX")
    trap wd_cleanup EXIT
    local system=drive_c/windows/system32
    tar -C "$template" --exclude="./$system" -cf - . | tar -C "$wd_prefix" -xf -
    cp -al "$template/$system" "$wd_prefix/$system" 2>/dev/null || {
      rm -rf "${wd_prefix:?}/$system"
      cp -a "$template/$system" "$wd_prefix/$system"
    }
    rm -f "$wd_prefix/wineserver"
    copied=1
  else
    wd_prefix=$(mktemp -d "${TMPDIR:-/tmp}/kavrel-display.XXXXXX")
    trap wd_cleanup EXIT
  fi
  export WINEPREFIX=$wd_prefix
  # One server for the whole session keeps each program start short.
  setsid wineserver -p </dev/null >/dev/null 2>&1 &
  [ "$copied" -eq 1 ] || wd_init_prefix
}

# A frame window that no instance of this session has claimed yet.
wd_new_frame() {
  local window claimed name
  for window in $(xdotool search --onlyvisible --name "$wd_title" 2>/dev/null); do
    claimed=0
    for name in "${!wd_window[@]}"; do
      [ "${wd_window[$name]}" != "$window" ] || claimed=1
    done
    if [ "$claimed" -eq 0 ]; then
      wd_found=$window
      return 0
    fi
  done
  return 1
}

# Instances start one after another, so the frame that appears is the new one.
# Wine takes the user's language from LC_ALL: Japanese unless wd_lang says
# otherwise.
wd_start() {
  local name=$1
  shift
  LC_ALL=${wd_lang:-ja_JP.UTF-8} wine "$@" &
  wd_pid[$name]=$!
  wd_found=""
  wd_poll 30 wd_frame_or_end "${wd_pid[$name]}" || true
  if [ -z "$wd_found" ]; then
    wd_fail "no frame window of $name appeared"
    return 1
  fi
  wd_window[$name]=$wd_found
}

wd_frame_or_end() { wd_new_frame || wd_ended "$1"; }

wd_window() { echo "${wd_window[$1]}"; }

wd_geometry() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "${wd_window[$1]}")"
  wd_x=$X wd_y=$Y wd_width=$WIDTH wd_height=$HEIGHT
}

wd_move() {
  xdotool windowmove --sync "${wd_window[$1]}" "$2" "$3"
  xdotool windowsize --sync "${wd_window[$1]}" "$4" "$5"
}

wd_focus() {
  xdotool windowraise "${wd_window[$1]}"
  xdotool windowfocus --sync "${wd_window[$1]}"
}

wd_shot() { xwd -root -silent >"$1"; }

wd_ended() { ! kill -0 "$1" 2>/dev/null; }

# The editor's message boxes carry its name as their title.
wd_question() { xdotool search --onlyvisible --name '^KAVREL Sample$' >/dev/null 2>&1; }

wd_close() {
  local name=$1 how=$2 pid=${wd_pid[$1]} code=0
  wd_focus "$name"
  if [ "$how" = menu ]; then
    xdotool key alt+f
    sleep 0.5
    xdotool key x
  else
    xdotool key alt+F4
  fi
  if [ "${3:-}" = discard ]; then
    if ! wd_poll 10 wd_question; then
      wd_fail "$name closed with unsaved changes asked nothing"
      return 1
    fi
    xdotool key n
  fi
  if ! wd_poll 10 wd_ended "$pid"; then
    wd_fail "$name did not end after $how"
    return 1
  fi
  wait "$pid" || code=$?
  unset "wd_pid[$name]" "wd_window[$name]"
  echo "${wd_name:-wine_display}: $name: $how: exit code $code"
  [ "$code" -eq 0 ]
}

wd_page_width=600
wd_page_height=400

wd_output() {
  wd_out=$1
  mkdir -p "$wd_out"
  rm -f "$wd_out"/*.png "$wd_out"/*.txt "$wd_out"/*.xwd
}

wd_frame_shot() {
  wd_geometry "$2"
  wd_shot "$wd_out/$1.xwd"
  python3 "$wd_here/screenshot.py" png "$wd_out/$1.xwd" "$wd_out/$1.png" \
    "$wd_x" "$wd_y" "$wd_width" "$wd_height"
}

wd_page_shown() {
  local page
  wd_frame_shot "start-$1" "$1"
  page=$(python3 "$wd_here/screenshot.py" page "$wd_out/start-$1.xwd" \
    "$wd_x" "$wd_y" "$wd_width" "$wd_height" "$wd_page_width" "$wd_page_height" 2>/dev/null) ||
    return 1
  read -r wd_left wd_top <<<"$page"
}

wd_find_page() {
  wd_poll 20 wd_page_shown "$1" ||
    wd_failed "no page of ${wd_page_width}x$wd_page_height in $1" "start-$1"
}

wd_shows() {
  local name=$1 instance=$2
  shift 2
  wd_frame_shot "$name" "$instance"
  python3 "$wd_here/screenshot.py" stroke "$wd_out/$name.xwd" "$wd_left" "$wd_top" \
    "$wd_page_width" "$wd_page_height" "$@" >"$wd_out/$name.txt"
}

wd_failed() {
  echo "${wd_name:-wine_display}: $1; screenshots in $wd_out:" >&2
  cat "$wd_out/$2.txt" >&2 2>/dev/null || true
  exit 1
}
