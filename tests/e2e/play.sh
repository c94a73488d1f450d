#!/usr/bin/env bash
# Plays the real game on its own X server through real input: a stock click,
# a pick, minimising with Esc and restoring, the drop, undo, saving through
# the file dialog, the close question, and closing. Leaves a screenshot in the output folder.
#
# usage: play.sh <path of the zyurven executable> <output folder>
# Exit 77 (skipped) when there is no Xvfb.
#
# SPDX-License-Identifier: GPL-3.0-or-later
set -u

game=$1
out=$2
command -v Xvfb >/dev/null || { echo "Xvfb is missing: skipped"; exit 77; }
for tool in openbox xdotool xprop import convert compare; do
  command -v "$tool" >/dev/null || { echo "missing: $tool"; exit 1; }
done
mkdir -p "$out"

work=$(mktemp -d)
xvfb_pid="" wm_pid="" game_pid=""
stop() {
  for pid in "$game_pid" "$wm_pid" "$xvfb_pid"; do
    [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  done
  rm -rf "$work"
}
trap stop EXIT

fail() { echo "FAIL: $*"; import -window root "$out/e2e-failure.png" 2>/dev/null; exit 1; }

# Polls a command for up to $1 tenths of a second.
wait_for() {
  local tenths=$1; shift
  for ((i = 0; i < tenths; i++)); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

# ---- X server and window manager ----
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
wait_for 100 grep -q . "$work/display" || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$work/display")"
openbox >"$work/openbox.log" 2>&1 &
wm_pid=$!
wait_for 100 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' || fail "openbox did not start"

# ---- The game, with a home of its own ----
mkdir -p "$work/home/.config" "$work/run"
chmod 700 "$work/run"
QT_QPA_PLATFORM=xcb HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/run" "$game" >"$work/game.log" 2>&1 &
game_pid=$!
win=$(timeout 20 xdotool search --sync --onlyvisible --name "Пасьянс" | head -n1)
[ -n "$win" ] || fail "no game window"
xdotool windowactivate --sync "$win"
sleep 0.5

shot() { import -window "$win" "$work/$1.png"; }
# Colour of one pixel of a shot, as RRGGBB.
pixel() { convert "$work/$1.png" -format "%[hex:p{$2,$3}]" info: | cut -c1-6; }
# Whether two shots agree in a board rectangle (x y width height).
same_area() {
  local a b
  a=$(convert "$work/$1.png" -crop "$5x$6+$3+$(( $4 + menu ))" +repage rgb:- | md5sum)
  b=$(convert "$work/$2.png" -crop "$5x$6+$3+$(( $4 + menu ))" +repage rgb:- | md5sum)
  [ "$a" = "$b" ]
}
click() { xdotool mousemove --window "$win" "$1" $(( $2 + menu )) click "${3:-1}"; sleep 0.3; }
key() { xdotool windowactivate --sync "$win" key "$@"; sleep 0.3; }
active_is_not_game() { [ "$(xdotool getactivewindow)" != "$win" ]; }
active_is_game() { [ "$(xdotool getactivewindow)" = "$win" ]; }

# The board starts below the menu bar: the first green row at the left edge.
shot start
menu=""
for y in $(seq 0 60); do
  if [ "$(pixel start 4 "$y")" = "008000" ]; then menu=$y; break; fi
done
[ -n "$menu" ] || fail "no table green below the menu bar"
echo "menu bar: $menu pixels"
[ "$(pixel start 600 $(( menu + 500 )))" = "008000" ] || fail "the table is not green"

# ---- A stock click deals the first row onto the reserve piles ----
click 40 50
shot dealt
same_area start dealt 91 10 395 96 && fail "the stock click dealt nothing"

# ---- Pick inner pile 0 (frame in yellow), click it again (frame gone) ----
click 290 270
shot picked
[ "$(pixel picked 252 $(( menu + 270 )))" = "FFFF00" ] || fail "no yellow frame left of inner pile 0"
[ "$(pixel picked 325 $(( menu + 319 )))" = "FFFF00" ] || fail "no yellow frame at the bottom right of inner pile 0"

# ---- Esc minimises; the pick survives and shows again on restore ----
key Escape
wait_for 50 sh -c "xprop -id $win WM_STATE | grep -q Iconic" || fail "Esc did not minimise"
xdotool windowactivate --sync "$win" 2>/dev/null
wait_for 50 sh -c "xprop -id $win WM_STATE | grep -q Normal" || fail "the window did not come back"
sleep 0.5
shot restored
[ "$(pixel restored 252 $(( menu + 270 )))" = "FFFF00" ] || fail "the pick's frame is gone after restoring"

click 290 270
shot dropped
[ "$(pixel dropped 252 $(( menu + 270 )))" = "008000" ] || fail "the frame stayed after the drop"

# ---- Ctrl+Z takes the row back ----
key ctrl+z
shot undone
same_area start undone 91 10 395 96 || fail "undo did not take the row back"

# ---- Ctrl+S: the file dialog saves the game ----
key ctrl+s
wait_for 100 active_is_not_game || fail "no save dialog"
sleep 0.5
xdotool type --delay 20 "$work/first-game"
xdotool key Return
wait_for 100 test -f "$work/first-game.zvg" || fail "the game was not saved"
size=$(stat -c %s "$work/first-game.zvg")
[ "$size" = 38728 ] || fail "saved file has $size bytes"
wait_for 50 active_is_game || fail "the game did not come back after saving"

# ---- A changed game asks before closing; Escape answers Cancel ----
click 40 50
import -window root "$out/e2e-screenshot.png"
key alt+F4
wait_for 50 active_is_not_game || fail "no question before closing"
question=$(xdotool getactivewindow getwindowname)
[ "$question" = 'Пасьянс "Зюрвень"' ] || fail "the question box is called '$question'"
xdotool key Escape
wait_for 50 active_is_game || fail "the game did not stay open after Cancel"
kill -0 "$game_pid" || fail "the game ended after Cancel"

# ---- Saving clears the question; the game then closes at once ----
key ctrl+s
wait_for 100 active_is_not_game || fail "no save dialog the second time"
sleep 0.5
xdotool key ctrl+a
xdotool type --delay 20 "$work/second-game"
xdotool key Return
wait_for 100 test -f "$work/second-game.zvg" || fail "the second save did not happen"
wait_for 50 active_is_game || fail "the game did not come back after the second save"
key alt+F4
wait_for 100 sh -c "! kill -0 $game_pid" || fail "the game did not end"
wait "$game_pid"
status=$?
game_pid=""
[ "$status" = 0 ] || fail "exit code $status"
echo "e2e play: all steps passed"
