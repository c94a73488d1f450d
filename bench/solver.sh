#!/usr/bin/env bash
# Solver benchmark: the solver on every deal of a range, each with the same
# budget of processor time, and what came of it: the share of deals proved
# winnable (with a line the engine played to the win), proved not winnable,
# and left undecided; the percentiles of the processor time per deal; the
# positions searched per second.
#
# Budgets are processor seconds of the solving thread, so the figures hold on
# a busy machine too; each deal uses one core.
#
# usage: bench/solver.sh [FROM [TO [SECONDS [JOBS]]]]   (default 1 1000 1 1)
#   JOBS       how many deals to solve at once (one process each)
#   BUILD_DIR  build folder (default: build/ in the repository); zyurven-solver
#              is built there first
#   SOLVER     the zyurven-solver to run instead
#   LOG        keep the per-deal report in this file
#   bench/solver.sh --summary FILE   only summarises a kept report
#
# SPDX-License-Identifier: GPL-3.0-or-later
set -euo pipefail

summarise() { # report file
  # One line a deal: "deal N: VERDICT, P positions, S s, ..."
  awk '/^deal -?[0-9]+: / {
         verdict = ($3 == "not,") ? "not" : $3; sub(/,$/, "", verdict)
         for (i = 4; i < NF; i++) {
           if ($(i + 1) == "positions,") positions = $i
           if ($(i + 1) ~ /^s,?$/) seconds = $i
         }
         print verdict, positions, seconds
       }' "$1" | sort -k3,3g | awk '
    { n++; count[$1]++; positions += $2; seconds += $3; t[n] = $3 }
    function pct(p,   k) { k = int(p * n + 0.999999); if (k < 1) k = 1; return t[k] }
    END {
      if (n == 0) { print "no deals in the report"; exit 1 }
      printf "deals:          %d\n", n
      printf "winnable:       %d (%.1f%%)\n", count["winnable"], 100 * count["winnable"] / n
      printf "not winnable:   %d (%.1f%%)\n", count["not"], 100 * count["not"] / n
      printf "undecided:      %d (%.1f%%)\n", count["undecided"], 100 * count["undecided"] / n
      printf "decided:        %.1f%%\n", 100 * (count["winnable"] + count["not"]) / n
      printf "seconds a deal: median %.3f, 90%% %.3f, 99%% %.3f, most %.3f\n", pct(0.5), pct(0.9), pct(0.99), t[n]
      printf "positions:      %.0f, %.0f a second\n", positions, positions / (seconds > 0 ? seconds : 1)
    }'
}

if [ "${1:-}" = "--summary" ]; then
  summarise "$2"
  exit
fi

from=${1:-1}
to=${2:-1000}
seconds=${3:-1}
jobs=${4:-1}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}

if [ -z "${SOLVER:-}" ]; then
  if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  fi
  cmake --build "$build" --target zyurven-solver >/dev/null
  SOLVER=$build/tools/solver/zyurven-solver
fi

log=${LOG:-$(mktemp)}
[ -n "${LOG:-}" ] || trap 'rm -f "$log"' EXIT
: >"$log"
# The range in JOBS interleaved parts, each solved by a process of its own.
pids=()
for ((j = 0; j < jobs; j++)); do
  (
    for ((deal = from + j; deal <= to; deal += jobs)); do
      "$SOLVER" --scan "$deal" "$deal" --seconds "$seconds"
    done >"$log.$j"
  ) &
  pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid"; done
cat "$log".* | sort -t' ' -k2,2n >"$log"
rm -f "$log".*

echo "solver on deals $from..$to, $seconds s of processor time each"
summarise "$log"
