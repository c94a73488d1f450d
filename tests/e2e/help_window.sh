#!/usr/bin/env bash
# The help window and the disguise, as the help describes them. With the
# disguise enabled (Блокнот, empty caption) F1 opens the rules; going over to
# the help window keeps the game's own look, because it is the game's own
# window. Another program in front disguises the game; the help window in
# front again brings the normal look back.
#
# usage: help_window.sh <path of the zyurven executable> <output folder>
# Exit 77 (skipped) when there is no Xvfb.
#
# SPDX-License-Identifier: GPL-3.0-or-later
source "$(dirname "$0")/lib.sh"
e2e_begin help_window "$@"

[ -f "$(dirname "$game")/help.chm" ] || fail "no help.chm beside the game"
write_settings "$work/home" 1 6 ""

start_x
xmessage -title other "other window" >>"$work/other.log" 2>&1 &
extra_pids+=($!)
other=$(find_window 100 '^other$')
[ -n "$other" ] || fail "no xmessage window"

start_game "$work/home"
deal=$(caption_deal)
[ -n "$deal" ] || fail "no normal caption at the start: '$(caption)'"
looks_normal() { caption_is "Пасьянс \"Зюрвень\"    Расклад #$deal"; }

key F1
help=$(find_window 200 "справка")
[ -n "$help" ] || fail "F1 opened no help window"
xdotool windowactivate --sync "$help"
wait_for 50 sh -c "[ \"\$(xdotool getactivewindow)\" = $help ]" || fail "the help window did not become active"
# The game has handled the change of its active window.
handled "$help" || fail "the help window did not answer a round trip"
looks_normal || fail "the game is disguised while its help window is active: '$(caption)'"
import -window root "$out/$e2e_name-help-active.png"

xdotool windowactivate --sync "$other"
wait_for 50 caption_is "Безымянный - Блокнот" || fail "another program in front left the look: '$(caption)'"
xdotool windowactivate --sync "$help"
wait_for 50 looks_normal || fail "the help window in front again: '$(caption)'"

final_shot
key alt+F4
game_ends 50
e2e_end
