#!/usr/bin/env bash
# The stock's five passes with real clicks on deal 1: a row of five at the
# first click, the stock empty after click 12, click 13 gathers and deals the
# same first four cards onto reserve piles 0..3, and click 138, the fifth
# gathering, brings "К сожалению, все попытки исчерпаны." (caption "Игра
# окончена") with no message before it. Enter closes the message; the deal
# stays, its cards back in the stock.
#
# usage: stock_passes.sh <path of the zyurven executable> <output folder>
# Exit 77 (skipped) when there is no Xvfb.
#
# SPDX-License-Identifier: GPL-3.0-or-later
source "$(dirname "$0")/lib.sh"
e2e_begin stock_passes "$@"
start_x
start_game
deal_by_number 1
shot dealt
back=$(place_sum dealt stock)
empty=$(place_sum dealt 4,4)

# Clicks the stock until it has had $1 clicks in all, each handled before
# the next goes.
clicks=0
clicks_up_to() {
  while ((clicks < $1)); do
    stock_click
    clicks=$((clicks + 1))
    if ((clicks % 20 == 0)); then
      settled
      only_main_window || fail "a window came up by stock click $clicks"
    fi
  done
}
# Whether a fresh shot shows picture $2 (a checksum) at place $1; the shot
# stays as "probe".
shows() { shot probe; [ "$(place_sum probe "$1")" = "$2" ]; }
shows_not() { shot probe; [ "$(place_sum probe "$1")" != "$2" ]; }

# ---- Pass 1: the first click deals a row of five ----
clicks_up_to 1
wait_for 30 shows_not 4,4 "$empty" || fail "click 1 dealt nothing onto reserve pile 4"
shot row1
for pile in 4,0 4,1 4,2 4,3; do
  [ "$(place_sum row1 "$pile")" != "$empty" ] || fail "click 1 dealt nothing onto reserve pile $pile"
done

# ---- Click 12 empties the stock; click 13 gathers and deals four ----
clicks_up_to 12
wait_for 50 shows_not stock "$back" || fail "the stock is not empty after 12 clicks"
empty_stock=$(place_sum probe stock)
clicks_up_to 13
wait_for 50 shows stock "$back" || fail "click 13 did not gather the reserve row into the stock"
shot row13
for pile in 4,0 4,1 4,2 4,3; do
  [ "$(place_sum row13 "$pile")" = "$(place_sum row1 "$pile")" ] \
    || fail "click 13 did not deal the first row's card onto reserve pile $pile"
done
[ "$(place_sum row13 4,4)" = "$empty" ] || fail "click 13 dealt onto reserve pile 4"

# ---- Click 137 ends the fifth pass: stock empty, a single reserve pile ----
last_row_dealt() {
  shot probe
  [ "$(place_sum probe stock)" = "$empty_stock" ] && [ "$(place_sum probe 4,1)" = "$empty" ] \
    && [ "$(place_sum probe 4,0)" != "$empty" ]
}
clicks_up_to 137
wait_for 100 last_row_dealt || fail "after 137 clicks the fifth pass is not at its end"
settled
only_main_window || fail "a message came before click 138"

# ---- Click 138 gathers for the fifth time: the closing message ----
clicks_up_to 138
wait_active_named "Игра окончена"
import -window root "$out/$e2e_name-message.png"
xdotool key Return
wait_for 50 active_is_game || fail "Enter did not close the message"
game_handled
caption_ends_with "Расклад #1" || fail "the deal changed after the message: '$(caption)'"
shot closed
[ "$(place_sum closed stock)" = "$back" ] || fail "the gathered cards are not back in the stock"
for pile in 4,0 4,1 4,2 4,3 4,4; do
  [ "$(place_sum closed "$pile")" = "$empty" ] || fail "reserve pile $pile was not gathered"
done
only_main_window || fail "a window stayed open after the message"
final_shot
e2e_end
