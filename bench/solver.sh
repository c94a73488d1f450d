#!/usr/bin/env bash
# Solver benchmark: the solver on every deal of a range, each with the same
# budget of processor time, and what came of it: the share of deals proved
# winnable (with a line the engine played to the win), proved not winnable,
# and left undecided; the percentiles of the processor time per deal; the
# positions searched per second.
#
# Budgets are processor seconds of the solving threads, so the figures hold on
# a busy machine too; each deal uses one core (THREADS: that many).
#
# Besides the shares it prints a 95 % confidence interval (Wilson score) for
# the share of winnable deals among all deals the range stands for: the lower
# bound counts the undecided deals as lost, the upper bound as won.
#
# usage: bench/solver.sh [--sample N] [FROM [TO [SECONDS [JOBS]]]]
#                                                   (default 1 1000 1 1)
#   --sample N N different deal numbers drawn from FROM..TO (then the default
#              range is 1..1000000), always the same ones for the same N,
#              range and SEED
#   JOBS       how many deals to solve at once (one process each)
#   SEED       the sample's seed (default 1)
#   THREADS    threads for each deal (default 1), the processor time shared
#              out among them; the report adds the time on the clock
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
         clock = -1
         for (i = 4; i < NF; i++) {
           if ($(i + 1) == "positions,") positions = $i
           if ($(i + 1) ~ /^s,?$/) seconds = $i
           if ($i == "clock") { clock = $(i + 1); sub(/,$/, "", clock) }
         }
         print verdict, positions, seconds, clock
       }' "$1" | sort -k3,3g | awk '
    { n++; count[$1]++; positions += $2; seconds += $3; t[n] = $3
      if ($4 >= 0) { clocked++; clock += $4; if ($4 > clockMost) clockMost = $4 } }
    # The Wilson score interval at 95 %: its lower (side -1) or upper (side 1)
    # end for the share p seen in n trials.
    function wilson(p, n, side,   z, centre, spread) {
      z = 1.959964
      centre = p + z * z / (2 * n)
      spread = z * sqrt(p * (1 - p) / n + z * z / (4 * n * n))
      return (centre + side * spread) / (1 + z * z / n)
    }
    function pct(p,   k) { k = int(p * n + 0.999999); if (k < 1) k = 1; return t[k] }
    END {
      if (n == 0) { print "no deals in the report"; exit 1 }
      printf "deals:          %d\n", n
      printf "winnable:       %d (%.1f%%)\n", count["winnable"], 100 * count["winnable"] / n
      printf "not winnable:   %d (%.1f%%)\n", count["not"], 100 * count["not"] / n
      printf "undecided:      %d (%.1f%%)\n", count["undecided"], 100 * count["undecided"] / n
      printf "decided:        %.1f%%\n", 100 * (count["winnable"] + count["not"]) / n
      low = count["winnable"] / n; high = (count["winnable"] + count["undecided"]) / n
      printf "winnable, 95%% confidence: %.1f%% to %.1f%%\n", 100 * wilson(low, n, -1), 100 * wilson(high, n, 1)
      printf "seconds a deal: median %.3f, 90%% %.3f, 99%% %.3f, most %.3f\n", pct(0.5), pct(0.9), pct(0.99), t[n]
      printf "positions:      %.0f, %.0f a second\n", positions, positions / (seconds > 0 ? seconds : 1)
      if (clocked > 0)
        printf "on the clock:   %.3f s a deal on average, most %.3f\n", clock / clocked, clockMost
    }'
}

if [ "${1:-}" = "--summary" ]; then
  summarise "$2"
  exit
fi

sample=0
if [ "${1:-}" = "--sample" ]; then
  sample=$2
  shift 2
  [[ $sample =~ ^[1-9][0-9]*$ ]] || { echo "--sample takes a count of deals" >&2; exit 2; }
fi
from=${1:-1}
to=${2:-$((sample > 0 ? 1000000 : 1000))}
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

# The deals to solve, one a line: the whole range, or a sample of it drawn by
# a 64-bit linear congruential generator (bash's own arithmetic, so the same
# numbers on every machine) without repeats.
deals=$(mktemp)
trap 'rm -f "$deals"' EXIT
if ((sample > 0)); then
  span=$((to - from + 1))
  ((sample <= span)) || { echo "the range holds fewer than $sample deals" >&2; exit 2; }
  declare -A drawn=()
  state=${SEED:-1}
  while ((${#drawn[@]} < sample)); do
    state=$((state * 6364136223846793005 + 1442695040888963407))
    drawn[$((from + ((state >> 33) & 0x7fffffff) % span))]=1
  done
  printf '%s\n' "${!drawn[@]}" | sort -n >"$deals"
else
  seq "$from" "$to" >"$deals"
fi

log=${LOG:-$(mktemp)}
[ -n "${LOG:-}" ] || trap 'rm -f "$log" "$deals"' EXIT
: >"$log"
# The deals in JOBS interleaved parts, each solved by a process of its own.
pids=()
for ((j = 0; j < jobs; j++)); do
  (
    awk -v jobs="$jobs" -v j="$j" '(NR - 1) % jobs == j' "$deals" | while read -r deal; do
      "$SOLVER" --scan "$deal" "$deal" --seconds "$seconds" --threads "${THREADS:-1}"
    done >"$log.$j"
  ) &
  pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid"; done
cat "$log".* | sort -t' ' -k2,2n >"$log"
rm -f "$log".*

if ((sample > 0)); then
  echo "solver on $sample deals drawn from $from..$to (seed ${SEED:-1}), $seconds s of processor time each"
else
  echo "solver on deals $from..$to, $seconds s of processor time each"
fi
[ "${THREADS:-1}" = 1 ] || echo "on ${THREADS} threads each"
summarise "$log"
