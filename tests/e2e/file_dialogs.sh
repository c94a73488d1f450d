#!/usr/bin/env bash
# After either file dialog closes nothing of it stays on screen and the very
# next click on the board acts. A file name typed into the dialog opens its
# completion list; Enter then accepts the dialog with the list still open,
# and the list goes with the dialog. The dialog opens wide enough for its
# size and date columns.
#
# usage: file_dialogs.sh <path of the zyurven executable> <output folder>
# Exit 77 (skipped) when there is no Xvfb.
#
# SPDX-License-Identifier: GPL-3.0-or-later
source "$(dirname "$0")/lib.sh"
e2e_begin file_dialogs "$@"

# The frame of pile $1, on its right edge.
frame_colour() { shot "frame-$2"; place "$1"; pixel "frame-$2" $((place_left + 71)) $((place_top + 48 + menu)); }

# After a dialog: the game alone on screen, active, and a click picks a pile
# (its yellow frame); a right click drops the pick again.
board_acts() {
  wait_for 50 active_is_game || fail "$1: the game is not active again"
  wait_for 50 only_main_window || fail "$1: $(visible_windows) windows of the game on screen"
  place_click 0,0
  [ "$(frame_colour 0,0 "$1")" = FFFF00 ] || fail "$1: the next click did not pick the pile"
  place 0,0
  click $((place_left + 35)) $((place_top + 48)) 3
}

start_x
start_game
saved="$work/home/game.zvg"

key ctrl+s
wait_dialog "save dialog"
dialog=$(xdotool getactivewindow)
eval "$(xdotool getwindowgeometry --shell "$dialog")"
((WIDTH >= 800)) || fail "the save dialog is $WIDTH pixels wide"
xdotool key ctrl+a
xdotool type --delay 20 "$saved"
xdotool key Return
wait_for 50 test -s "$saved" || fail "the game was not saved"
board_acts "after saving"

# The name typed again: the completion list shows it, Enter opens the game.
key ctrl+o
wait_dialog "open dialog"
dialog=$(xdotool getactivewindow)
xdotool key ctrl+a
xdotool type --delay 20 "$saved"
# The main window, the dialog and the completion list.
completion_open() { [ "$(visible_windows)" = 3 ]; }
wait_for 50 completion_open || fail "no completion list over the open dialog ($(visible_windows) windows of the game)"
handled "$dialog" || fail "the open dialog did not take the typed name"
keep_shot open-dialog
import -window root "$out/$e2e_name-completion.png"
xdotool key Return
board_acts "after opening"

final_shot
key alt+F4
game_ends 50
e2e_end
