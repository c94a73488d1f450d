#!/usr/bin/env bash
# Start-up benchmark: the game against a minimal Qt Widgets window of the
# same shape (a main window with a menu bar and a green central area of the
# board's size), both started on one Xvfb with openbox and a session bus.
#
# For each start, startup_probe measures the time from the fork to the
# window's first paint (the board's green showing near the window's
# bottom-right corner) and the resident memory (VmRSS) half a second after
# it. The two programs take turns, after two warm-up starts each; the medians
# are reported with the game-to-minimal ratios. Goals: start-up within 1.15x
# the minimal window's time, memory within 1.3x.
#
# usage: bench/startup.sh [--scale F] [runs]   (default 15 starts of each program)
#   --scale F  both programs on a desktop that asks for scale F (Xft.dpi
#              96 * F: 2 for a device-pixel ratio of 2, 1.5, 1.25 ...), on a
#              screen of 2600 x 2100 (default: 1, on Xvfb's 1024 x 768)
#   BUILD_DIR  build folder (default: build/ in the repository); the game,
#              minimal_window and startup_probe are built there first
#   GAME       the game executable to measure (default: the build's own)
#
# SPDX-License-Identifier: GPL-3.0-or-later
set -euo pipefail
source "$(dirname "$0")/../tests/support/xserver.sh"
source "$(dirname "$0")/../tests/support/scaled_xserver.sh"

scale=1
if [ "${1:-}" = --scale ]; then
  scale=${2:?--scale needs a factor}
  shift 2
fi
dpi=$(awk -v f="$scale" 'BEGIN { d = 96 * f; if (f <= 0 || d != int(d)) exit 1; print d }') \
  || { echo "--scale $scale: 96 times it must be a whole number of dots per inch" >&2; exit 2; }
runs=${1:-15}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}

for tool in Xvfb openbox xprop dbus-daemon; do
  command -v "$tool" >/dev/null || { echo "missing: $tool (scripts/install-deps.sh installs it)" >&2; exit 1; }
done

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake -S "$root" -B "$build" -DZYURVEN_BENCHMARKS=ON >/dev/null
cmake --build "$build" --target zyurven minimal_window startup_probe x11_round_trip
game=${GAME:-$build/app/zyurven}
export ZYURVEN_X11_ROUND_TRIP=$build/tests/e2e/x11_round_trip
minimal=$build/bench/minimal_window
probe=$build/bench/startup_probe

work=$(mktemp -d)
xvfb_pid="" wm_pid="" bus_pid=""
stop() {
  for pid in "$wm_pid" "$xvfb_pid" "$bus_pid"; do
    [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  done
  rm -rf "$work"
}
trap stop EXIT


# A desktop session has a session bus, and Qt talks to it at start-up; without
# one, D-Bus forks a helper in the middle of every start.
dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/bus" 2>"$work/bus.log" &
bus_pid=$!
wait_for 100 grep -q . "$work/bus" || { echo "dbus-daemon did not start" >&2; exit 1; }
export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus")

if [ "$dpi" = 96 ]; then
  start_xserver "$work" >&2 || exit 1
else
  start_scaled_xserver "$work" 2600x2100 >&2 || exit 1
  set_xft_dpi "$dpi"
fi

# Both programs see the same fresh home; the game's settings file is written
# by the warm-up starts, so the measured starts read it as a player's would.
mkdir -p "$work/home/.config" "$work/run"
chmod 700 "$work/run"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/run"
export QT_QPA_PLATFORM=xcb
unset QT_DEBUG_PLUGINS

# No window of a program is left on the desktop: the window manager has let
# go of the last one.
desktop_empty() { ! xprop -root _NET_CLIENT_LIST | grep -q '0x'; }

measure() {  # program, output file
  local line
  line=$("$probe" -- "$1") || { echo "the start of $1 failed" >&2; exit 1; }
  echo "$line" >>"$2"
  # The window manager tidies up after the ended program before the next
  # start, which it would otherwise slow down.
  wait_for 100 desktop_empty || { echo "the window of $1 stayed on the desktop" >&2; exit 1; }
}

for _ in 1 2; do
  measure "$game" /dev/null
  measure "$minimal" /dev/null
done
echo "Measuring $runs starts of each program..."
for ((run = 0; run < runs; run++)); do
  measure "$game" "$work/game.txt"
  measure "$minimal" "$work/minimal.txt"
done

median() {  # file, column
  cut -d' ' -f"$2" "$1" | sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'
}

game_ms=$(median "$work/game.txt" 2)
minimal_ms=$(median "$work/minimal.txt" 2)
game_kb=$(median "$work/game.txt" 3)
minimal_kb=$(median "$work/minimal.txt" 3)

awk -v runs="$runs" -v scale="$scale" -v gms="$game_ms" -v mms="$minimal_ms" -v gkb="$game_kb" -v mkb="$minimal_kb" 'BEGIN {
  printf "\nMedians of %d starts at scale %s (time: fork to the painted window; memory: VmRSS)\n\n", runs, scale
  printf "| program        | start-up, ms | memory, MB |\n"
  printf "|----------------|-------------:|-----------:|\n"
  printf "| zyurven        | %12.1f | %10.1f |\n", gms, gkb / 1024
  printf "| minimal window | %12.1f | %10.1f |\n", mms, mkb / 1024
  printf "| ratio          | %11.2fx | %9.2fx |\n\n", gms / mms, gkb / mkb
  printf "start-up %s the goal of 1.15x; memory %s the goal of 1.3x\n",
         (gms / mms <= 1.15) ? "meets" : "misses", (gkb / mkb <= 1.3) ? "meets" : "misses"
}'
