#!/usr/bin/env bash
# The settings dialog through keyboard and mouse: F5, card back "Котейка"
# (row 11), page "Anti-Boss защита", "Включить защиту" ticked, "Winamp"
# chosen (previewed on the main window while the dialog is open), OK. The
# stock shows the new back at once; the settings are stored; the game closes
# without a question and, started again, shows the same back, and Esc gives
# the caption "1. Track 01 - Winamp".
#
# usage: settings_dialog.sh <path of the zyurven executable> <output folder>
# Exit 77 (skipped) when there is no Xvfb.
#
# SPDX-License-Identifier: GPL-3.0-or-later
source "$(dirname "$0")/lib.sh"
e2e_begin settings_dialog "$@"
start_x
start_game
shot before
back_before=$(place_sum before stock)
deal=$(caption_deal)

# ---- F5 ----
key F5
wait_active_named "Настройки программы"
dialog=$(xdotool getactivewindow)
check_dialog_frame "$dialog" settings-dialog

# The dialog handles the keys below in the order they come, each moving the
# keyboard focus or the choice at once; before a shot it has handled them all
# and painted the result. A click reaches it only once the window manager
# has let it through (see click_handled).
dialog_handled() { handled "$dialog" || fail "the settings dialog did not answer a round trip"; }

# Page "Обложки": a click into the card-back list, then row 11 by keyboard.
xdotool mousemove --window "$dialog" 60 100 mousedown 1 mouseup 1
round_trips --wm "$dialog" || fail "the click into the list was not handled"
xdotool key Home
for ((i = 0; i < 11; i++)); do xdotool key Down; done
dialog_handled
import -window "$dialog" "$out/$e2e_name-backs-page.png"

# Page "Anti-Boss защита": the box first in its tab order, then the list.
xdotool key ctrl+Tab
xdotool key space
xdotool key Tab
xdotool key End Up  # the last row is WordPad, the one before it Winamp
wait_for 30 caption_is "1. Track 01 - Winamp" || fail "no live preview on the main window: '$(caption)'"
dialog_handled
import -window "$dialog" "$out/$e2e_name-boss-page.png"

# OK (the button at 8,247, 81 x 25 in the dialog).
xdotool mousemove --window "$dialog" 48 259 mousedown 1 mouseup 1
wait_for 50 active_is_game || fail "the dialog did not close on OK"
wait_for 30 caption_ends_with "Расклад #$deal" || fail "caption after OK: '$(caption)'"
game_handled
shot after
back_after=$(place_sum after stock)
[ "$back_after" != "$back_before" ] || fail "the stock shows the old card back after OK"
same_area before after 91 10 601 536 || fail "OK changed more of the board than the stock"

store="$work/home/.config/Quorvane/Zyurven.reg"
for value in '"skin"=dword:0000000b' '"security"=dword:00000001' '"application"=dword:00000009' \
             '"caption"="1. Track 01 - Winamp"'; do
  grep -qxF "$value" "$store" || fail "the settings file lacks $value: $(cat "$store")"
done

# ---- Settings are no game to save: Alt+F4 closes at once ----
key alt+F4
game_ends 50

has_normal_caption() { [[ "$(caption)" == 'Пасьянс "Зюрвень"    Расклад #'[0-9]* ]]; }

# ---- Started again: the same back; Esc disguises as Winamp ----
start_game
shot again
[ "$(place_sum again stock)" = "$back_after" ] || fail "the new start shows another card back"
final_shot
key Escape
wait_for 50 caption_is "1. Track 01 - Winamp" || fail "caption after Esc: '$(caption)'"
xdotool windowactivate --sync "$win"
wait_for 50 has_normal_caption || fail "caption after restoring: '$(caption)'"
key alt+F4
game_ends 50
e2e_end
