#!/usr/bin/env bash
# Soak run: does the game's memory stay flat over a long session? Starts the
# real game on an X server of its own (Xvfb with openbox) with the disguise
# on (Блокнот), so that every minimise and restore changes the window's icon
# and caption, and then
#   1. minimises it with Esc and restores it through the window manager,
#      `cycles` times (default 1000), waiting each time until the game has
#      taken the disguised look and its own look back;
#   2. clicks `clicks` times (default 10000) on the board: the stock and the
#      piles, picks, moves and refused moves, a new random deal (F2) before
#      every hundred clicks.
# It prints the resident memory (VmRSS) after a warm-up, after the cycles and
# after the clicks, with the growth per cycle and per click. Not a test: the
# figures are read by a person (the README keeps the last ones).
#
# usage: bench/soak.sh [cycles] [clicks]
#   BUILD_DIR  build folder (default: build/ in the repository); the game and
#              the tests' x11_round_trip are built there first
#   GAME       the game executable to run (default: the build's own)
#   SOAK_OUT   folder for the screenshots kept on failure (default: a
#              temporary folder, removed at the end)
#
# SPDX-License-Identifier: GPL-3.0-or-later

cycles=${1:-1000}
clicks=${2:-10000}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
targets=(x11_round_trip)
[ -n "${GAME:-}" ] || targets+=(zyurven)
cmake --build "$build" --target "${targets[@]}"
executable=${GAME:-$build/app/zyurven}
export ZYURVEN_X11_ROUND_TRIP=$build/tests/e2e/x11_round_trip

# The end-to-end tests' helpers: the X server, starting the game, the places
# of the piles, failure screenshots, and the waiting (wait_quick polls every
# 10 ms: a thousand cycles would otherwise spend most of their time asleep).
shots=${SOAK_OUT:-}
[ -n "$shots" ] || shots=$(mktemp -d)
source "$root/tests/e2e/lib.sh"
e2e_begin soak "$executable" "$shots"
[ -n "${SOAK_OUT:-}" ] || trap 'e2e_stop; rm -rf "$out"' EXIT

# The settings as the game writes them: disguise on, Блокнот (row 6), empty
# caption, so the disguised caption is "Безымянный - Блокнот".
write_settings "$work/home" 1 6 ""
disguised="Безымянный - Блокнот"

start_x
start_game "$work/home"

rss_kb() { sed -n 's/^VmRSS:[[:space:]]*\([0-9]*\) kB/\1/p' "/proc/$game_pid/status"; }

state_is() { xprop -id "$win" WM_STATE | grep -q "window state: $1"; }
caption_is_normal() { [[ "$(caption)" == "Пасьянс \"Зюрвень\"    Расклад #"* ]]; }

# One minimise and restore, each waited for until the game has changed its look.
cycle() {
  xdotool key Escape
  wait_quick 10 state_is Iconic || fail "Esc did not minimise (cycle $1)"
  wait_quick 10 caption_is "$disguised" || fail "no disguise after minimising (cycle $1): '$(caption)'"
  xdotool windowactivate --sync "$win" 2>/dev/null || true
  wait_quick 10 state_is Normal || fail "the window did not come back (cycle $1)"
  wait_quick 10 caption_is_normal || fail "no normal look after restoring (cycle $1): '$(caption)'"
}

# The board places clicked at random: the stock (one in five clicks) and the
# piles, so that picks, moves and refused moves all happen.
places=(stock 4,0 4,1 4,2 4,3 4,4 3,0 2,0 2,1 2,2 2,3 1,0 1,1 1,2 1,3 0,0 0,1 0,2 0,3)
RANDOM=22

# A new random deal (F2), then $1 clicks sent in one go. The game has handled
# what came before once its caption shows the new deal number, for the X
# server delivers a client's input in order (the clicks, which openbox holds
# until it has looked at them one by one, once it has answered a round trip
# for each); a box that came up on the way (the last pass used up, or a win)
# is closed with Enter first.
click_batch() {
  local count=$1 args=() i at before tries
  if ((last_batch > 0)); then
    local steps=()
    for ((i = 0; i < last_batch; i++)); do steps+=(--wm); done
    round_trips "${steps[@]}" || fail "the window manager did not answer a round trip"
  fi
  for ((tries = 0; ; tries++)); do
    before=$(caption_deal)
    xdotool key F2
    wait_quick 20 sh -c "[ \"\$(xdotool getwindowname $win | sed -n 's/.*#//p')\" != '$before' ]" && break
    ((tries < 3)) || fail "F2 dealt no new game (active: '$(active_name)')"
    echo "  closing a box: '$(active_name)'"
    xdotool key Return
    xdotool windowactivate --sync "$win" 2>/dev/null
    wait_quick 10 active_is_game
  done
  for ((i = 0; i < count; i++)); do
    if ((RANDOM % 5 == 0)); then at=stock; else at=${places[RANDOM % ${#places[@]}]}; fi
    place "$at"
    args+=(mousemove --window "$win" $((place_left + 35)) $((place_top + 48 + menu)) mousedown 1 mouseup 1)
  done
  ((count == 0)) || xdotool "${args[@]}"
  last_batch=$count
}
last_batch=0

# Warm-up: whatever is built on first use (the disguise's icons, the blink
# timer) is there before the first reading.
for ((i = 0; i < 20; i++)); do cycle "warm-up $i"; done
click_batch 100
click_batch 100
click_batch 0
# Each reading waits until the game has handled all that was sent and drawn
# it (the blink of a last move may still be running; it only draws).
game_handled
rss_start=$(rss_kb)
started=$(date +%s)

for ((i = 1; i <= cycles; i++)); do
  cycle "$i"
  ((i % 100 == 0)) && echo "  $i cycles, VmRSS $(rss_kb) kB"
done
game_handled
rss_cycles=$(rss_kb)

done_clicks=0
while ((done_clicks < clicks)); do
  batch=$((clicks - done_clicks < 100 ? clicks - done_clicks : 100))
  click_batch "$batch"
  done_clicks=$((done_clicks + batch))
  ((done_clicks % 1000 == 0)) && echo "  $done_clicks clicks, VmRSS $(rss_kb) kB"
done
click_batch 0
game_handled
rss_clicks=$(rss_kb)
final_shot

awk -v cycles="$cycles" -v clicks="$clicks" -v a="$rss_start" -v b="$rss_cycles" -v c="$rss_clicks" \
    -v secs=$(($(date +%s) - started)) 'BEGIN {
  printf "\nResident memory (VmRSS) of the game, %d s of soaking\n\n", secs
  printf "| when                              |     kB |\n"
  printf "|-----------------------------------|-------:|\n"
  printf "| after the warm-up                 | %6d |\n", a
  printf "| after %5d minimise/restore      | %6d |\n", cycles, b
  printf "| after %5d clicks on the board   | %6d |\n\n", clicks, c
  printf "growth per minimise/restore cycle: %.2f kB\n", cycles ? (b - a) / cycles : 0
  printf "growth per click:                  %.3f kB\n", clicks ? (c - b) / clicks : 0
}'

# The game is closed as a player would close it, so that a game built with
# the sanitizers checks its memory for leaks on the way out (its report then
# ends the script with the game's exit code).
key alt+F4
if wait_for 50 sh -c "[ \"\$(xdotool getactivewindow getwindowname)\" = 'Пасьянс \"Зюрвень\"' ]"; then
  russian_keys Cyrillic_en  # "&Нет": the game is not saved
fi
game_ends 300
echo "The game ended normally."
