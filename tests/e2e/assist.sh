#!/usr/bin/env bash
# The assist mode (zyurven --assist) on the real X server: the window is the
# described one with a status line below the board (the board the same
# pixels as without the mode, the window taller by the line alone), and
# Ctrl+Z takes back every stock click and move to the deal, Ctrl+Y and
# Ctrl+Shift+Z bring them back: on deal 22, 55 actions of its kept winning
# line (through the first gathering), undone one by one (each board compared
# with the one before that action), give a game that saves byte for byte as
# the one saved at the deal, and the 55 redos one that saves as the one saved
# at the end: the file holds what the board does not show, such as the
# passes left. Without
# --assist, Ctrl+Z takes back one step.
#
# usage: assist.sh <path of the zyurven executable> <output folder>
# Exit 77 (skipped) when there is no Xvfb.
#
# SPDX-License-Identifier: GPL-3.0-or-later
source "$(dirname "$0")/lib.sh"
e2e_begin assist "$@"
board_width=692 board_height=546
# Checksum of the card pictures of every place of a shot: the frames of a
# pick or a blink lie outside them.
board_sum() {
  local args=() p
  for p in stock 4,0 4,1 4,2 4,3 4,4 3,0 2,0 2,1 2,2 2,3 1,0 1,1 1,2 1,3 0,0 0,1 0,2 0,3; do
    place "$p"
    args+=(\( -clone 0 -crop "71x96+$place_left+$((place_top + menu))" +repage \))
  done
  convert "$work/$1.png" "${args[@]}" -delete 0 -append rgb:- | md5sum | cut -d' ' -f1
}
# Ctrl+S and the file dialog: saves the game as $work/$1.zvg (a new name
# each time) and waits for the file and for the game to be back.
save_as() {
  file_dialog ctrl+s "$work/$1.zvg"
  wait_for 100 test -f "$work/$1.zvg" || fail "the game was not saved as $1.zvg"
  wait_for 50 active_is_game || fail "the game did not come back after saving $1.zvg"
  # Qt may leave the place of the dialog's completion list unpainted; a right
  # click only repaints the board.
  click 600 450 3
}
# The game saved as $1.zvg is byte for byte the one saved as $2.zvg.
same_file() {
  cmp "$work/$1.zvg" "$work/$2.zvg" >"$work/cmp.log" 2>&1 ||
    fail "the game saved as $1.zvg differs from $2.zvg: $(cat "$work/cmp.log")"
}
height() { xdotool getwindowgeometry "$win" | sed -n 's/.*Geometry: [0-9]*x\([0-9]*\).*/\1/p'; }

start_x

# ---- The described game: no status line, one step of undo ----
start_game
deal_by_number 22
shot plain-deal
plain_height=$(height)
[ "$plain_height" = $((menu + board_height)) ] || fail "the described window is $plain_height high"
stock_click
stock_click
shot plain-two
key ctrl+z
shot plain-undone
key ctrl+z
shot plain-undone-again
[ "$(board_sum plain-undone)" = "$(board_sum plain-undone-again)" ] || fail "the described undo took back two steps"
[ "$(board_sum plain-undone)" != "$(board_sum plain-deal)" ] || fail "the described undo went back to the deal"
key ctrl+y
shot plain-redo
[ "$(board_sum plain-redo)" = "$(board_sum plain-undone)" ] || fail "Ctrl+Y did something without --assist"
key alt+F4
wait_dialog "the question to save the game"
xdotool key Escape
wait_for 50 active_is_game || fail "the game did not come back after the save question"
kill "$game_pid"; wait "$game_pid" 2>/dev/null; game_pid=""

# ---- The assist mode ----
game_args=(--assist)
start_game
deal_by_number 22
shot assist-deal
[ "$(board_sum assist-deal)" = "$(board_sum plain-deal)" ] || fail "the board of deal 22 differs in the assist mode"
assist_height=$(height)
line=$((assist_height - menu - board_height))
((line >= 10 && line <= 60)) || fail "the status line is $line pixels high (window $assist_height, menu $menu)"
[ "$(convert "$work/assist-deal.png" -crop "${board_width}x$line+0+$((menu + board_height))" +repage -format '%k' info:)" -gt 2 ] ||
  fail "the status line shows no text"

save_as at-deal

# Stock clicks through the first pass and its gathering (the 53rd action),
# and the moves of the kept winning line's start.
actions=()
while IFS= read -r action; do actions+=("$action"); done < <(script_actions "$fixtures/winning-deal-22.txt" | grep -v '^new' | head -n 55)
[ "${#actions[@]}" = 55 ] || fail "the winning line has ${#actions[@]} actions, not 55"
shots=(assist-deal)
for ((i = 0; i < ${#actions[@]}; i++)); do
  play_action "${actions[$i]}"
  shot "step-$i"
  shots+=("step-$i")
done
end_sum=$(board_sum "step-$((${#actions[@]} - 1))")
save_as at-end
for ((i = ${#actions[@]} - 1; i >= 0; i--)); do
  key ctrl+z
  shot undone
  [ "$(board_sum undone)" = "$(board_sum "${shots[$i]}")" ] || fail "undo $((${#actions[@]} - i)) did not give the table before '${actions[$i]}'"
done
save_as undone
same_file undone at-deal
key ctrl+z
shot undone
[ "$(board_sum undone)" = "$(board_sum assist-deal)" ] || fail "undo went past the deal"
for ((i = 0; i < ${#actions[@]}; i++)); do
  if ((i % 2)); then key ctrl+y; else key ctrl+shift+z; fi
done
shot redone
[ "$(board_sum redone)" = "$end_sum" ] || fail "the redos did not return to the end"
save_as redone
same_file redone at-end
keep_shot assist
final_shot
e2e_end
