#!/usr/bin/env bash
# The assist mode's hint on the real X server: on deal 22 the hint (F6)
# frames an action soon after the deal (the solver has won the deal by
# then; the time is printed), and following the hints from the deal, one action after another,
# wins it: every card on the foundations.
#
# usage: assist_hints.sh <path of the zyurven executable> <output folder>
# Exit 77 (skipped) when there is no Xvfb.
#
# SPDX-License-Identifier: GPL-3.0-or-later
source "$(dirname "$0")/lib.sh"
e2e_begin assist_hints "$@"
places=(stock 4,0 4,1 4,2 4,3 4,4 3,0 2,0 2,1 2,2 2,3 1,0 1,1 1,2 1,3 0,0 0,1 0,2 0,3)

# The places a shot shows framed in the hint's colour (a pixel of the right
# edge of each frame), one a line.
hinted() {
  local format="" p
  for p in "${places[@]}"; do
    place "$p"
    format+="$p:%[hex:p{$((place_left + 72)),$((place_top + 48 + menu))}] "
  done
  convert "$work/$1.png" -format "$format" info: | tr ' ' '\n' | sed -n 's/^\(.*\):00FFFF.*$/\1/p'
}
# F6, a shot, and the places framed.
ask_hint() {
  key F6
  shot hint
  hinted hint
}
hint_shown() { [ -n "$(ask_hint)" ]; }

start_x
game_args=(--assist)
start_game
deal_by_number 22
shot dealt
# The verdict and its line: on an idle machine within a fraction of a
# second (the time is printed); a loaded one may take longer, so the test
# allows ten seconds.
dealt_at=$(date +%s%N)
wait_for 100 hint_shown || fail "no hint within 10 s of dealing 22"
ms=$((($(date +%s%N) - dealt_at) / 1000000))
echo "the first hint showed $ms ms after deal 22 was dealt (F6 and a screenshot each try)"

# Each step: the hint, then its action.
previous="" reverse=0
for ((step = 0; step < 400; step++)); do
  mapfile -t framed < <(ask_hint)
  case "${#framed[@]}" in
    0) break ;;
    1)
      [ "${framed[0]}" = stock ] || fail "step $step: the hint frames only ${framed[0]}"
      stock_click
      previous=stock
      ;;
    2)
      # The same pair framed again: the move went the wrong way and was
      # refused (or the line moves twice between them): the other order.
      if [ "${framed[*]}" = "$previous" ]; then reverse=$((1 - reverse)); else reverse=0; fi
      previous="${framed[*]}"
      click 600 450 3  # the right button drops a pick left by a refused try
      if ((reverse)); then
        place_click "${framed[1]}"; place_click "${framed[0]}"
      else
        place_click "${framed[0]}"; place_click "${framed[1]}"
      fi
      ;;
    *) fail "step $step: the hint frames ${framed[*]}" ;;
  esac
done
keep_shot won
((step > 100)) || fail "the hints ended after $step actions"
# Won: every pile but the foundations shows the empty place (as foundation 0
# did at the deal), and the next click, on bare table, announces the win and
# deals a new game.
shot won
empty=$(place_sum dealt 1,0)
for pile in 0,0 0,1 0,2 0,3 2,0 2,1 2,2 2,3 3,0 4,0 4,1 4,2 4,3 4,4; do
  [ "$(place_sum won "$pile")" = "$empty" ] || fail "pile $pile is not empty where the hints ended"
done
click 600 450
wait_active_named "Игра окончена"
xdotool key Return
wait_for 50 active_is_game || fail "the game did not come back after the win message"
deal_is_not() { local shown; shown=$(caption_deal); [ -n "$shown" ] && [ "$shown" != "$1" ]; }
wait_for 50 deal_is_not 22 || fail "no new deal after the win: '$(caption)'"
final_shot
e2e_end
