#!/usr/bin/env bash
# "Новая решаемая раздача" (Shift+F2) in the assist mode on the real X
# server: from deal 22, each press brings a new deal in the caption, and
# zyurven-tool, searching as long as it does by default, proves that deal
# winnable. Three presses: a deal picked at random without the solver would
# be winnable often enough to pass one.
#
# usage: assist_winnable_deal.sh <path of the zyurven executable> <output folder> <path of zyurven-tool>
# Exit 77 (skipped) when there is no Xvfb.
#
# SPDX-License-Identifier: GPL-3.0-or-later
source "$(dirname "$0")/lib.sh"
e2e_begin assist_winnable_deal "$1" "$2"
tool=$3
[ -x "$tool" ] || fail "no zyurven-tool at $tool"
caption_deal_is_not() {
  local deal
  deal=$(caption_deal)
  [ -n "$deal" ] && [ "$deal" != "$1" ]
}

start_x
game_args=(--assist)
start_game
deal_by_number 22

deal=22
for press in 1 2 3; do
  key shift+F2
  # The search tries up to 12 deals, a quarter of a second each, on a
  # thread of its own: about 3 s at most on a quiet machine.
  wait_for 300 caption_deal_is_not "$deal" ||
    fail "press $press: no new deal after Shift+F2 (caption: '$(caption)')"
  deal=$(caption_deal)
  "$tool" solve "$deal" >"$work/solve-$deal.txt" 2>&1 || fail "zyurven-tool solve $deal failed: $(cat "$work/solve-$deal.txt")"
  verdict=$(sed -n 's/^verdict: //p' "$work/solve-$deal.txt")
  [ "$verdict" = winnable ] || fail "press $press gave deal $deal, which zyurven-tool calls '$verdict'"
  echo "press $press: deal $deal, winnable"
done
final_shot
e2e_end
