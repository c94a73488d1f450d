#!/usr/bin/env bash
# Saving, quitting and loading through the real file dialogs: deal 256, the
# first actions of its winning line with the mouse, Ctrl+S; the saved file is
# the one zyurven-tool writes for the same actions. Alt+F4 asks nothing after
# saving. A new start in the same home loads the file with Ctrl+O: the
# caption names deal 256 and the board is the one seen at saving, pixel for
# pixel; Ctrl+Z then does nothing. One more move, and Alt+F4 asks
# "Сохранить текущую игру?"; No ends the game with exit code 0 and the file
# as it was.
#
# usage: save_quit_load.sh <path of the zyurven executable> <output folder> <path of zyurven-tool>
# Exit 77 (skipped) when there is no Xvfb.
#
# SPDX-License-Identifier: GPL-3.0-or-later
source "$(dirname "$0")/lib.sh"
e2e_begin save_quit_load "$1" "$2"
tool=$3
[ -x "$tool" ] || fail "no zyurven-tool at $tool"

played=9  # actions played before saving
mapfile -t actions < <(script_actions "$fixtures/winning-deal-256.txt")
[[ ${actions[0]} =~ ^new\ ([0-9]+)$ ]] || fail "the winning line does not start with a deal: '${actions[0]}'"
deal=${BASH_REMATCH[1]}
next=${actions[played + 1]}
[[ $next == move* ]] || fail "action $((played + 1)) of the line is no move: '$next'"
saved="$work/saved-game.zvg"

start_x
start_game
deal_by_number "$deal"

# ---- A few actions, then Ctrl+S ----
for action in "${actions[@]:1:played}"; do
  play_action "$action"
done
file_dialog ctrl+s "$saved"
wait_for 100 test -f "$saved" || fail "the game was not saved"
wait_for 50 active_is_game || fail "the game did not come back after saving"
# The game has painted the board where the dialog was; the shot shows no
# frame of the last move's blink.
game_handled
read -r verb _ target <<<"${actions[played]}"
if [ "$verb" = move ]; then frameless_shot saved "$target"; else shot saved; fi
keep_shot saved

# The same actions through zyurven-tool give the same file.
printf '%s\n' "${actions[@]:0:played + 1}" >"$work/first-actions.txt"
"$tool" play -f "$work/first-actions.txt" --save "$work/by-tool.zvg" >"$work/tool.log" 2>&1 \
  || fail "zyurven-tool could not replay the first actions: $(cat "$work/tool.log")"
cmp -s "$saved" "$work/by-tool.zvg" || fail "the saved game differs from zyurven-tool's for the same actions"
saved_sum=$(md5sum <"$saved")

# ---- Just saved: Alt+F4 closes without a question ----
key alt+F4
game_ends 50

# ---- A new start loads the file ----
start_game
file_dialog ctrl+o "$saved"
wait_for 50 caption_is "Пасьянс \"Зюрвень\"    Расклад #$deal" || fail "caption after loading: '$(caption)'"
wait_for 50 active_is_game || fail "the game did not come back after loading"
# Qt leaves the place of the file dialog's completion list unpainted when
# the list closes with the dialog (a plain Qt window on Xvfb does the same).
# A right click only repaints the board, and brings that place back.
click 600 450 3
shot loaded
keep_shot loaded
same_area saved loaded 0 0 692 546 || fail "the loaded board differs from the saved one"

# Loading leaves nothing to undo.
key ctrl+z
shot undo-after-load
same_area saved undo-after-load 0 0 692 546 || fail "Ctrl+Z changed the board right after loading"

# ---- One more move, and closing asks; No closes without saving ----
play_action "$next"
read -r _ _ target <<<"$next"
frameless_shot moved "$target"
same_area loaded moved 0 0 692 546 && fail "the move '$next' changed nothing"
final_shot
key alt+F4
wait_active_named 'Пасьянс "Зюрвень"'
active_is_not_game || fail "no question before closing"
import -window root "$out/$e2e_name-question.png"
russian_keys Cyrillic_en  # "&Нет"
game_ends 100
[ "$(md5sum <"$saved")" = "$saved_sum" ] || fail "the saved file changed after answering No"
e2e_end
