#!/usr/bin/env bash
# The editor under Wine as a person uses it every day, with real keys, wheel
# and clicks, checked on screenshots: a knot put off the page stands out
# from the grey round it; the status bar shows the tool's hint again after
# a menu closes; Ctrl+wheel zooms about the pointer and the wheel
# scrolls, down and (with Shift) across; a toolbar button shows its tip and
# the anchor under the pointer is marked; the zoom keys zoom; a new frame
# opens stepped away from the last; the arrow keys nudge the selection
# and Delete removes it; and the menus come in the user's language: English
# for an English user, Japanese for a Japanese one and for one whose
# language the editor lacks; importing a file without paths says so; a
# drawing saved and opened again keeps its strokes, with its name and a
# change mark in the title and a question before changes would be lost.
#   everyday.sh SAMPLE.EXE OUTPUT-FOLDER
set -euo pipefail
wd_name=everyday
. "$(dirname "$0")/wine_display.sh"
wd_on_display "$0" "$@"
exe=$1
wd_output "$2"

# at X Y: the screen point of a page point at 100 %
at() { echo $((wd_left + $1)) $((wd_top + $2)); }
click() { xdotool mousemove --sync $(at "$1" "$2") click 1; }

# dark NAME X Y R: dark pixels round a screen point, on a fresh screenshot
dark() {
  wd_shot "$wd_out/$1.xwd"
  python3 "$wd_here/screenshot.py" dark "$wd_out/$1.xwd" "$2" "$3" "$4" | tee "$wd_out/$1.txt"
}
count_of() { cut -d' ' -f1 "$wd_out/$1.txt"; }

# title_has TEXT: the frame's title holds TEXT
title_has() { xdotool getwindowname "$(wd_window view)" | grep -qF -- "$1"; }

wd_session_start
wd_start view "$exe"
wd_move view 0 0 800 600
wd_focus view
wd_find_page view

# A stroke from the page out into the grey at its left, ended by Escape.
# The grey is light (0xC0C0C0), so the marks, drawn by exclusive-or with
# white, come out dark there as on the page.
off=-20
click 120 200
click "$off" 300
xdotool key Escape
read -r x y <<<"$(at "$off" 300)"
read -r gx gy <<<"$(at -25 20)"
stands_out() {
  wd_shot "$wd_out/offpage.xwd"
  python3 "$wd_here/screenshot.py" contrast "$wd_out/offpage.xwd" "$x" "$y" 4 "$gx" "$gy" \
    >"$wd_out/offpage.txt"
  [ "$(count_of offpage)" -ge 12 ]
}
wd_poll 10 stands_out || wd_failed "the knot off the page does not stand out" offpage
grep -q ' c0c0c0$' "$wd_out/offpage.txt" || wd_failed "the grey round the page is not 0xC0C0C0" offpage
echo "everyday: off the page, $(count_of offpage) pixels round the knot stand out from the grey"

# The status bar: the pen's hint; over a menu item that item's text (none
# for the first of the File menu); once the menu is closed, the hint again.
# status NAME: the status bar's strip, as NAME.png
status() {
  wd_geometry view
  wd_shot "$wd_out/$1.xwd"
  python3 "$wd_here/screenshot.py" png "$wd_out/$1.xwd" "$wd_out/$1.png" \
    "$wd_x" $((wd_y + wd_height - 18)) "$wd_width" 18
}
same_status() { status "$1" && cmp -s "$wd_out/hint.png" "$wd_out/$1.png"; }
other_status() { status "$1" && ! cmp -s "$wd_out/hint.png" "$wd_out/$1.png"; }
status hint
xdotool key alt+f
wd_poll 5 other_status menu || wd_failed "the status bar kept the hint over a menu item" none
xdotool key Escape Escape
wd_poll 5 same_status closed || wd_failed "the status bar did not show the hint after the menu closed" none
echo "everyday: the hint comes back when the menu closes"

# Select all, then Shift+Right, Shift+Down and five Rights: the stroke
# moves by (15, 10).
xdotool key ctrl+a
xdotool key shift+Right shift+Down Right Right Right Right Right
wd_poll 10 wd_shows nudged view 135,210 -5,310 || wd_failed "the arrows did not move the stroke" nudged
echo "everyday: nudged by (15, 10)"

# Delete removes it all: the page is blank again.
xdotool key Delete
wd_poll 10 wd_shows deleted view || wd_failed "Delete left the stroke" deleted
echo "everyday: deleted"

# A knot at the pointer, near the page's middle, where the scroll range
# leaves room: three notches of Ctrl+wheel zoom to 200 % about it, and it
# stays there.
xdotool key Escape
click 150 100
click 300 200
xdotool key Escape
read -r px py <<<"$(at 300 200)"
xdotool mousemove --sync "$px" "$py"
dark before "$px" "$py" 4 >/dev/null
xdotool keydown ctrl
for _ in 1 2 3; do xdotool click 4; sleep 0.2; done
xdotool keyup ctrl
wd_poll 10 title_has "(200%)" || wd_failed "Ctrl+wheel did not zoom to 200 %" before
sleep 0.5
dark zoomed "$px" "$py" 4 >/dev/null
[ "$(count_of zoomed)" -ge "$(count_of before)" ] ||
  wd_failed "the knot under the pointer moved away as the view zoomed" zoomed
echo "everyday: zoomed to 200 % about the pointer"

# A notch down scrolls three lines (48 pixels) down, a notch with Shift as
# far across: the knot is found that far up, then that far left.
xdotool click 5
sleep 0.5
dark scrolled "$px" $((py - 48)) 4 >/dev/null
[ "$(count_of scrolled)" -ge "$(count_of before)" ] || wd_failed "the wheel did not scroll down" scrolled
xdotool keydown shift click 5 keyup shift
sleep 0.5
dark across $((px - 48)) $((py - 48)) 4 >/dev/null
[ "$(count_of across)" -ge "$(count_of before)" ] || wd_failed "Shift+wheel did not scroll across" across
echo "everyday: the wheel scrolled down and across"

# With the move tool (the toolbar's first button), the anchor under the
# pointer is marked before any click: a square round it, blue on the white
# paper. Back on the button, the pointer brings up its tip: a window of its
# own, which an empty tip never gets.
wd_geometry view
button_x=$((wd_x + 10)) button_y=$((wd_y + 33))
xdotool mousemove --sync "$button_x" "$button_y" click 1
windows() { xdotool search --onlyvisible --name '' 2>/dev/null | wc -l; }
xdotool mousemove --sync $((px - 48)) $((py - 48))
marked() {
  wd_shot "$wd_out/hover.xwd"
  python3 "$wd_here/screenshot.py" colour "$wd_out/hover.xwd" $((px - 48)) $((py - 48)) 8 0000ff \
    >"$wd_out/hover.txt"
  [ "$(cat "$wd_out/hover.txt")" -ge 20 ]
}
wd_poll 10 marked || wd_failed "the anchor under the pointer is not marked" hover
shown=$(windows)
xdotool mousemove --sync "$button_x" "$button_y" mousemove_relative --sync 1 1
tip_shown() { [ "$(windows)" -gt "$shown" ]; }
wd_poll 5 tip_shown || wd_failed "the toolbar button shows no tip" hover
echo "everyday: the anchor under the pointer marked, a tip on the toolbar"

# The zoom keys: actual size, in (the pad's plus), out (the minus key), and
# fitting the page in the window, which at this size is neither.
for key_zoom in "ctrl+1 (100%)" "ctrl+KP_Add (125%)" "ctrl+minus (100%)"; do
  xdotool key "${key_zoom% *}"
  wd_poll 5 title_has "${key_zoom#* }" || wd_failed "${key_zoom% *} did not zoom to ${key_zoom#* }" hover
done
xdotool key ctrl+0
fitted() { ! title_has "(100%)"; }
wd_poll 5 fitted || wd_failed "ctrl+0 did not fit the page in the window" hover
echo "everyday: the zoom keys, $(xdotool getwindowname "$(wd_window view)")"

# Ctrl+N opens a new frame stepped down and right from this one, not on it;
# Alt+F4 closes it again (nothing drawn in it, nothing asked).
wd_geometry view
first_x=$wd_x first_y=$wd_y
xdotool key ctrl+n
wd_poll 10 wd_new_frame || wd_failed "Ctrl+N opened no frame" hover
wd_window[second]=$wd_found
wd_geometry second
[ $((wd_x - first_x)) -eq 24 ] && [ $((wd_y - first_y)) -eq 24 ] ||
  wd_failed "the new frame lies at $wd_x,$wd_y, not 24 pixels on from $first_x,$first_y" hover
wd_focus second
xdotool key alt+F4
gone() { ! xdotool search --onlyvisible --name "$wd_title" 2>/dev/null | grep -qx "${wd_window[second]}"; }
wd_poll 10 gone || wd_failed "Alt+F4 left the new frame" hover
unset 'wd_window[second]'
echo "everyday: a new frame stepped 24 pixels on"

# Importing a file with a drawing's header and nothing under it says so in
# a message box (and only then: a good import shows none).
printf '%%!PS-Adobe-2.0 EPSF-1.2\r%%%%BoundingBox:0 0 600 400\r%%%%EndComments\r%%%%Trailer\r' \
  >"$wd_out/empty.ai"
# A named window that is neither the frame nor a message box: the dialog.
dialog() {
  local window
  for window in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
    [ "$window" = "$(wd_window view)" ] || wd_question || return 0
  done
  return 1
}
wd_focus view
xdotool key ctrl+o
wd_poll 20 dialog || wd_failed "Ctrl+O opened no import dialog" hover
sleep 0.5
xdotool type --delay 20 "Z:${wd_out//\//\\}\\empty.ai"
xdotool key Return
wd_poll 10 wd_question || wd_failed "importing a file without paths said nothing" hover
xdotool key Return
no_question() { ! wd_question; }
wd_poll 10 no_question || wd_failed "the message about no paths did not close" hover
echo "everyday: importing a file without paths says so"

# Saved as a drawing (the name typed without its extension), the title
# shows the file's name and no mark; deleting marks it; opening the file
# (after No to saving the change) brings the stroke back, unmarked, and
# closing then asks nothing.
# type_name FILE: types the Windows name of a file of the output folder
type_name() { xdotool type --delay 20 "Z:${wd_out//\//\\}\\$1"; }
xdotool key ctrl+1
wd_find_page view
wd_poll 10 wd_shows kept view 150,100 300,200 || wd_failed "the stroke is not shown" kept
xdotool key ctrl+s
wd_poll 20 dialog || wd_failed "Ctrl+S opened no save dialog" kept
sleep 0.5
type_name drawing
xdotool key Return
wd_poll 10 title_has "drawing.kvl:1 (100%)" || wd_failed "the title does not name the saved file" kept
[ -s "$wd_out/drawing.kvl" ] || wd_failed "no drawing.kvl was written" kept
xdotool key ctrl+a Delete
wd_poll 10 title_has "drawing.kvl*:1" || wd_failed "the title does not mark the change" kept
xdotool key alt+f
sleep 0.5
xdotool key o
wd_poll 10 wd_question || wd_failed "opening over unsaved changes asked nothing" kept
xdotool key n
wd_poll 20 dialog || wd_failed "no open dialog" kept
sleep 0.5
type_name drawing.kvl
xdotool key Return
wd_poll 10 wd_shows reopened view 150,100 300,200 || wd_failed "opening did not bring the stroke back" reopened
wd_poll 10 title_has "drawing.kvl:1 (100%)" || wd_failed "the opened file's title is marked" reopened
echo "everyday: saved, marked, opened again: $(xdotool getwindowname "$(wd_window view)")"
wd_close view close

# menu_bar LANG SHAPES: the menu bar's strip of a fresh instance in that
# language, legible with at least SHAPES column shapes
legible() {
  wd_shot "$wd_out/menu-$1.xwd"
  python3 "$wd_here/screenshot.py" text "$wd_out/menu-$1.xwd" "$wd_x" "$wd_y" "$wd_width" 18 \
    "$2" >"$wd_out/menu-$1.txt"
}
menu_bar() {
  wd_lang=$1 wd_start "menu-$1" "$exe"
  wd_move "menu-$1" 0 0 800 600
  wd_geometry "menu-$1"
  # Polled: the first paint comes a moment after the frame.
  wd_poll 10 legible "$1" "$2" || wd_failed "the $1 menu bar is not legible" "menu-$1"
  python3 "$wd_here/screenshot.py" png "$wd_out/menu-$1.xwd" "$wd_out/menu-$1.png" \
    "$wd_x" "$wd_y" "$wd_width" 18
  wd_close "menu-$1" close
}
menu_bar ja_JP.UTF-8 60
menu_bar en_US.UTF-8 30
menu_bar de_DE.UTF-8 60
cmp -s "$wd_out/menu-ja_JP.UTF-8.png" "$wd_out/menu-en_US.UTF-8.png" &&
  wd_failed "the English menu bar is the Japanese one" none
cmp -s "$wd_out/menu-ja_JP.UTF-8.png" "$wd_out/menu-de_DE.UTF-8.png" ||
  wd_failed "a German user does not get the Japanese menu bar" none
echo "everyday: English menus for English, Japanese for Japanese and German"

rm -f "$wd_out"/*.xwd
echo "everyday: screenshots in $wd_out"
