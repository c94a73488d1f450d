#!/usr/bin/env bash
# A whole winning game with the mouse: deal 22 by number, then every action of
# the kept winning line as real clicks (a stock click on the stock, a move as
# a click on each pile), no message box on the way, an empty table at the
# end; the next click brings the win message, and Enter a new random deal.
#
# usage: winning_game.sh <path of the zyurven executable> <output folder>
# Exit 77 (skipped) when there is no Xvfb.
#
# SPDX-License-Identifier: GPL-3.0-or-later
source "$(dirname "$0")/lib.sh"
e2e_begin winning_game "$@"

mapfile -t actions < <(script_actions "$fixtures/winning-deal-22.txt")
[[ ${actions[0]} =~ ^new\ ([0-9]+)$ ]] || fail "the winning line does not start with a deal: '${actions[0]}'"
deal=${BASH_REMATCH[1]}
actions=("${actions[@]:1}")

start_x
start_game
deal_by_number "$deal"
shot dealt

# ---- The winning line, click by click ----
# Every click is handled before the next goes. Every 20 actions: still no
# other window of the game on the screen.
SECONDS=0
n=0
for action in "${actions[@]}"; do
  play_action "$action"
  n=$((n + 1))
  if ((n % 20 == 0)); then
    settled
    only_main_window || fail "another window came up by action $n ($action)"
  fi
done
echo "played $n actions in $SECONDS s since the start"
settled
only_main_window || fail "another window came up by the end of the line"
# The last move's blink may still frame its foundation: the checks below
# look at the other piles' card pictures, which a frame never touches.
shot cleared
keep_shot cleared

# Every pile but the foundations shows the empty place (as foundation 0 did
# at the deal); the stock shows the empty stock.
empty=$(place_sum dealt 1,0)
for pile in 0,0 0,1 0,2 0,3 2,0 2,1 2,2 2,3 3,0 4,0 4,1 4,2 4,3 4,4; do
  [ "$(place_sum cleared "$pile")" = "$empty" ] || fail "pile $pile is not empty at the end"
done
same_area dealt cleared 10 10 71 96 && fail "the stock still shows a card back at the end"

# ---- The next click, on bare table, announces the win ----
click 600 450
wait_active_named "Игра окончена"
import -window root "$out/$e2e_name-message.png"
xdotool key Return
wait_for 50 active_is_game || fail "the game did not come back after the win message"
deal_is_not() { local shown; shown=$(caption_deal); [ -n "$shown" ] && [ "$shown" != "$1" ]; }
wait_for 50 deal_is_not "$deal" || fail "no new deal after the win: '$(caption)'"
game_handled
shot new-deal
same_area dealt new-deal 10 10 71 96 || fail "the new deal's stock shows no card back"
same_area dealt new-deal 91 10 395 96 || fail "the click on bare table dealt a row onto the new deal"
only_main_window || fail "a window stayed open after the win"
echo "new deal: $(caption_deal)"
final_shot
e2e_end
