#!/usr/bin/env bash
# The disguise on a real desktop. With it enabled in the settings (Блокнот,
# empty caption): Esc minimises and the window takes the caption
# "Безымянный - Блокнот" and another icon; activated again, it has the normal
# caption and icon back; another program's window in front disguises it
# again, and back again it is normal. With the disguise disabled neither
# minimising nor another window changes the look.
#
# usage: disguise.sh <path of the zyurven executable> <output folder>
# Exit 77 (skipped) when there is no Xvfb.
#
# SPDX-License-Identifier: GPL-3.0-or-later
source "$(dirname "$0")/lib.sh"
e2e_begin disguise "$@"

icon_sum() { xprop -id "$win" _NET_WM_ICON | md5sum | cut -d' ' -f1; }
state_is() { xprop -id "$win" WM_STATE | grep -q "window state: $1"; }
looks_normal() { caption_is "Пасьянс \"Зюрвень\"    Расклад #$deal" && [ "$(icon_sum)" = "$normal_icon" ]; }
looks_like_notepad() { caption_is "Безымянный - Блокнот" && [ "$(icon_sum)" = "$notepad_icon" ]; }

# Another program: a small xmessage window, brought to the front.
start_other() {
  xmessage -title other "other window" >>"$work/other.log" 2>&1 &
  extra_pids+=($!)
  other=$(find_window 100 '^other$')
  [ -n "$other" ] || fail "no xmessage window"
}

start_x
start_other

# ---- Disguise enabled: Блокнот (row 6), empty caption ----
write_settings "$work/home" 1 6 ""
start_game "$work/home"
deal=$(caption_deal)
[ -n "$deal" ] || fail "no normal caption at the start: '$(caption)'"
normal_icon=$(icon_sum)
[ "$normal_icon" != "$(echo | md5sum | cut -d' ' -f1)" ] || fail "the window has no icon"

# Esc minimises: the default caption of Блокнот and another icon.
key Escape
wait_for 50 state_is Iconic || fail "Esc did not minimise"
wait_for 50 caption_is "Безымянный - Блокнот" || fail "minimised caption: '$(caption)'"
notepad_icon=$(icon_sum)
[ "$notepad_icon" != "$normal_icon" ] || fail "the minimised window kept the normal icon"

# Activated again: the normal look.
xdotool windowactivate --sync "$win"
wait_for 50 state_is Normal || fail "the window did not come back"
wait_for 50 looks_normal || fail "restored look: '$(caption)'"

# Another window in front: disguised; the game in front again: normal.
xdotool windowactivate --sync "$other"
wait_for 50 looks_like_notepad || fail "look behind another window: '$(caption)'"
state_is Normal || fail "the game was minimised by another window's activation"
import -window root "$out/$e2e_name-behind.png"
xdotool windowactivate --sync "$win"
wait_for 50 looks_normal || fail "look in front again: '$(caption)'"

# Once more round, to see that the look goes back and forth.
xdotool windowactivate --sync "$other"
wait_for 50 looks_like_notepad || fail "look behind another window, second time: '$(caption)'"
xdotool windowactivate --sync "$win"
wait_for 50 looks_normal || fail "look in front again, second time: '$(caption)'"
key alt+F4
game_ends 50

# ---- Disguise disabled (the same program chosen): nothing changes ----
write_settings "$work/home-plain" 0 6 ""
start_game "$work/home-plain"
deal=$(caption_deal)
[ -n "$deal" ] || fail "no normal caption at the start: '$(caption)'"
normal_icon=$(icon_sum)
# Nothing shows that the game has handled its minimising: it looks to its
# caption and icon while it handles Esc, in the same step as it asks the
# window manager to minimise it, and all it asked of the X server up to then
# is through once it answers a ping.
key Escape
wait_for 50 state_is Iconic || fail "Esc did not minimise without the disguise"
flushed "$win" || fail "the minimised game did not answer a ping"
looks_normal || fail "minimised without the disguise: '$(caption)'"
xdotool windowactivate --sync "$win"
wait_for 50 state_is Normal || fail "the window did not come back"
game_handled
deactivated_by xdotool windowactivate --sync "$other"
active_is_not_game || fail "the other window did not come in front"
looks_normal || fail "behind another window without the disguise: '$(caption)'"
xdotool windowactivate --sync "$win"
wait_for 50 looks_normal || fail "in front again without the disguise: '$(caption)'"
final_shot
key alt+F4
game_ends 50
e2e_end
