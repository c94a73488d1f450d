#!/usr/bin/env bash
# No frame of an old game stays on the board. On deal 1 a legal move (the Ace
# of clubs onto the storage pile) and a refused one (the King of clubs onto
# the Six of spades), clicked within the blink's first 100 ms, leave the
# storage pile's yellow frame for good: the blink goes on with the second
# target only. A new deal (F2) and a deal by number (F3) draw the board
# afresh without it.
#
# usage: fresh_board.sh <path of the zyurven executable> <output folder>
# Exit 77 (skipped) when there is no Xvfb.
#
# SPDX-License-Identifier: GPL-3.0-or-later
source "$(dirname "$0")/lib.sh"
e2e_begin fresh_board "$@"

# The storage pile's frame, on its right edge (the two pixels left of left + 73).
frame_colour() { shot "$1"; place 3,0; pixel "$1" $((place_left + 71)) $((place_top + 48 + menu)); }

# Leaves the storage pile's frame behind; a few tries, as the four clicks
# must fall between two ticks of the blink (they go in one call, 15 ms
# apart). Once the game has handled them the storage pile's frame is there
# for good, or the blink's first tick came before the refused move and took
# it away: after the refused move the blink only draws the second target.
leave_a_frame() {
  local try at
  for try in 1 2 3 4 5; do
    deal_by_number 1
    at=()
    for pile in 0,0 3,0 0,1 2,1; do
      place "$pile"
      at+=(mousemove --window "$win" $((place_left + 35)) $((place_top + 48 + menu)) mousedown 1 mouseup 1 sleep 0.015)
    done
    xdotool "${at[@]}"
    click_handled 4
    [ "$(frame_colour left-$try)" = FFFF00 ] && return 0
  done
  fail "no frame left behind in five tries"
}

start_x
start_game

leave_a_frame
keep_shot frame-left
key F2
[ "$(frame_colour after-new-game)" = 008000 ] || fail "the frame stayed after a new deal"

leave_a_frame
deal_by_number 5
[ "$(frame_colour after-deal-by-number)" = 008000 ] || fail "the frame stayed after a deal by number"

final_shot
key alt+F4
game_ends 50
e2e_end
