#!/usr/bin/env bash
# Installs what the build needs, builds everything and runs every test,
# headless:
#   1. the engine, saved games, zyurven-tool and the help file reader built
#      with clang under AddressSanitizer and UndefinedBehaviorSanitizer, with
#      a bounded libFuzzer run of the saved-game loader, the play-script
#      parser, the help file reader and the help pages' check;
#   2. the whole program (window included) and all its tests.
# Build folders: build-check/ and build/ (BUILD_ROOT moves them).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
builds=${BUILD_ROOT:-$root}
jobs=$(nproc)

"$root/scripts/install-deps.sh"

# No display is needed or used: windows go to Qt's offscreen platform, and the
# tests that need a real X server start their own.
export QT_QPA_PLATFORM=offscreen
unset DISPLAY WAYLAND_DISPLAY

echo "== engine under sanitizers, and fuzzing =="
CC=clang CXX=clang++ cmake -S "$root" -B "$builds/build-check" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZYURVEN_GUI=OFF -DZYURVEN_BENCHMARKS=OFF \
  -DZYURVEN_FUZZ=ON -DZYURVEN_FUZZ_SECONDS="${ZYURVEN_FUZZ_SECONDS:-60}"
cmake --build "$builds/build-check" -j"$jobs"
(cd "$builds/build-check" && ctest --output-on-failure -j"$jobs")

echo "== the whole program =="
cmake -S "$root" -B "$builds/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$builds/build" -j"$jobs"
(cd "$builds/build" && ctest --output-on-failure)
