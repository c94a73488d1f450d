#!/usr/bin/env bash
# Deal by number through the real dialog: F3, the number typed over the
# proposed one, Enter, and the caption names the deal. Looks at the frames of
# the deal number and About dialogs on the way, and closes without a question.
#
# usage: deal_by_number.sh <path of the zyurven executable> <output folder>
# Exit 77 (skipped) when there is no Xvfb.
#
# SPDX-License-Identifier: GPL-3.0-or-later
source "$(dirname "$0")/lib.sh"
e2e_begin deal_by_number "$@"
start_x
start_game

# ---- F3: the dialog proposes a number; 354 replaces it ----
key F3
wait_active_named "Номер расклада"
dialog=$(xdotool getactivewindow)
check_dialog_frame "$dialog" deal-dialog
xdotool key ctrl+a
xdotool type --delay 20 354
xdotool key Return
wait_for 50 caption_is 'Пасьянс "Зюрвень"    Расклад #354' || fail "caption after dealing 354: '$(caption)'"
wait_for 50 active_is_game || fail "the game did not come back after the dialog"
only_main_window || fail "a window stayed open after the dialog"

# ---- The About box (Помощь → О программе...) ----
xdotool windowactivate --sync "$win"
russian_keys alt+Cyrillic_pe Cyrillic_o
wait_active_named "О программе..."
check_dialog_frame "$(xdotool getactivewindow)" about-dialog
xdotool key Return
wait_for 50 active_is_game || fail "the About box did not close on Enter"

# ---- A new deal is no game to save: Alt+F4 closes at once ----
final_shot
key alt+F4
game_ends 50
e2e_end
