#!/usr/bin/env bash
# The assist mode's statistics survive a restart: deal 22 played (a stock
# click) and left for deal 23 counts as a game lost; deal 23 played and the
# game quit counts too. A new start shows them (F8, "Статистика") and counts
# on from them: deal 22 again, left, makes three games, deal 22 played twice.
# A damaged file is set aside (renamed, not deleted), the player told (in
# the status line and the statistics), and the statistics start afresh. The file is read through zyurven-tool's own
# check of it.
#
# usage: assist_stats.sh <path of the zyurven executable> <output folder> <path of zyurven-tool>
# Exit 77 (skipped) when there is no Xvfb.
#
# SPDX-License-Identifier: GPL-3.0-or-later
source "$(dirname "$0")/lib.sh"
e2e_begin assist_stats "$1" "$2"
tool=$3
[ -x "$tool" ] || fail "no zyurven-tool at $tool"
file="$work/home/.local/share/zyurven/statistics"

# The file as the tool reads it holds the line $1.
file_says() { "$tool" stats "$file" | grep -qx "$1"; }

start_x
game_args=(--assist)
start_game
deal_by_number 22
stock_click
click_handled
deal_by_number 23
wait_for 50 file_says "deal 22 1 0 0" || fail "deal 22 left was not counted: '$(cat "$file" 2>&1)'"
file_says "games 1 wins 0 streak 0 longest 0" || fail "the totals after deal 22: '$(cat "$file")'"
stock_click
click_handled
key alt+F4
wait_active_named 'Пасьянс "Зюрвень"'
russian_keys Cyrillic_en  # "&Нет": not saved
game_ends 100
file_says "deal 23 1 0 0" || fail "deal 23 quit was not counted: '$(cat "$file")'"
file_says "games 2 wins 0 streak 0 longest 0" || fail "the totals after quitting: '$(cat "$file")'"

# ---- A new start counts on ----
start_game
key F8
wait_active_named "Статистика"
import -window root "$out/$e2e_name-statistics.png"
xdotool key Return
wait_for 50 active_is_game || fail "the game did not come back after the statistics"
deal_by_number 22
stock_click
click_handled
deal_by_number 24
wait_for 50 file_says "deal 22 2 0 0" || fail "deal 22 was not counted on after the restart: '$(cat "$file")'"
file_says "games 3 wins 0 streak 0 longest 0" || fail "the totals after the restart: '$(cat "$file")'"
kill "$game_pid"; wait "$game_pid" 2>/dev/null; game_pid=""

# ---- A damaged file ----
printf 'zyurven-statistics 1\ngames 1 wins 5 streak 0 longest 0\n' >"$file"
damaged_sum=$(md5sum <"$file")
start_game
key F8
wait_active_named "Статистика"
import -window root "$out/$e2e_name-damaged.png"
xdotool key Return
wait_for 50 active_is_game || fail "the game did not come back after the statistics"
[ "$(md5sum <"$file.damaged")" = "$damaged_sum" ] || fail "the damaged file was not set aside whole"
[ ! -e "$file" ] || fail "the damaged file is still in its place"
deal_by_number 22
stock_click
click_handled
deal_by_number 25
wait_for 50 file_says "games 1 wins 0 streak 0 longest 0" || fail "no fresh statistics: '$(cat "$file" 2>&1)'"
final_shot
kill "$game_pid"; wait "$game_pid" 2>/dev/null; game_pid=""
e2e_end
