#!/usr/bin/env bash
# Plays the real game on its own X server through real input: a stock click,
# a pick, minimising with Esc and restoring, the drop, undo, saving through
# the file dialog, the close question, and closing. Leaves screenshots in the output folder.
#
# usage: play.sh <path of the zyurven executable> <output folder>
# Exit 77 (skipped) when there is no Xvfb.
#
# SPDX-License-Identifier: GPL-3.0-or-later
source "$(dirname "$0")/lib.sh"
e2e_begin play "$@"
start_x
start_game
shot start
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
game_handled  # the game has painted the board the window system uncovered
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
wait_dialog "save dialog"
xdotool type --delay 20 "$work/first-game"
xdotool key Return
wait_for 100 test -f "$work/first-game.zvg" || fail "the game was not saved"
size=$(stat -c %s "$work/first-game.zvg")
[ "$size" = 38728 ] || fail "saved file has $size bytes"
wait_for 50 active_is_game || fail "the game did not come back after saving"

# ---- A changed game asks before closing; Escape answers Cancel ----
click 40 50
final_shot
key alt+F4
wait_dialog "question before closing"
question=$(xdotool getactivewindow getwindowname)
[ "$question" = 'Пасьянс "Зюрвень"' ] || fail "the question box is called '$question'"
xdotool key Escape
wait_for 50 active_is_game || fail "the game did not stay open after Cancel"
kill -0 "$game_pid" || fail "the game ended after Cancel"

# ---- Saving clears the question; the game then closes at once ----
key ctrl+s
wait_dialog "save dialog the second time"
xdotool key ctrl+a
xdotool type --delay 20 "$work/second-game"
xdotool key Return
wait_for 100 test -f "$work/second-game.zvg" || fail "the second save did not happen"
wait_for 50 active_is_game || fail "the game did not come back after the second save"
key alt+F4
game_ends 100
e2e_end
