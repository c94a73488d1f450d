#!/usr/bin/env bash
# The assist mode (zyurven --assist) on the real X server: the window is the
# described one with a status line below the board (the board the same
# pixels as without the mode, the window taller by the line alone), and
# Ctrl+Z takes back every stock click and move to the deal, Ctrl+Y and
# Ctrl+Shift+Z bring them back. Without --assist, Ctrl+Z takes back one step.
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

# Stock clicks through the first pass and its gathering, and the moves of the
# kept winning line's start.
actions=()
while IFS= read -r action; do actions+=("$action"); done < <(script_actions "$fixtures/winning-deal-22.txt" | grep -v '^new' | head -n 30)
shots=(assist-deal)
for ((i = 0; i < ${#actions[@]}; i++)); do
  play_action "${actions[$i]}"
  shot "step-$i"
  shots+=("step-$i")
done
end_sum=$(board_sum "step-$((${#actions[@]} - 1))")
for ((i = ${#actions[@]} - 1; i >= 0; i--)); do
  key ctrl+z
  shot undone
  [ "$(board_sum undone)" = "$(board_sum "${shots[$i]}")" ] || fail "undo $((${#actions[@]} - i)) did not give the table before '${actions[$i]}'"
done
key ctrl+z
shot undone
[ "$(board_sum undone)" = "$(board_sum assist-deal)" ] || fail "undo went past the deal"
for ((i = 0; i < ${#actions[@]}; i++)); do
  if ((i % 2)); then key ctrl+y; else key ctrl+shift+z; fi
done
shot redone
[ "$(board_sum redone)" = "$end_sum" ] || fail "the redos did not return to the end"
keep_shot assist
final_shot
e2e_end
