#!/usr/bin/env bash
# Installs what the build needs, builds everything and runs every test,
# headless, every build with compiler warnings as errors:
#   1. the engine, saved games, zyurven-tool, the help file reader and the
#      settings file's parser built with clang under AddressSanitizer and
#      UndefinedBehaviorSanitizer, with a bounded libFuzzer run of the
#      saved-game loader, the play-script parser, the help file reader, the
#      help pages' check, the settings file's parser and the statistics
#      file's parser;
#   2. the whole program (window included) and all its tests;
#   3. the whole program built with clang under both sanitizers, and its tests
#      that need no X server.
# Build folders: build-check/, build/ and build-sanitize/ (BUILD_ROOT moves them).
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
  -DZYURVEN_FUZZ=ON -DZYURVEN_FUZZ_SECONDS="${ZYURVEN_FUZZ_SECONDS:-60}" -DZYURVEN_WERROR=ON
cmake --build "$builds/build-check" -j"$jobs"
(cd "$builds/build-check" && ctest --output-on-failure -j"$jobs")

echo "== the whole program =="
cmake -S "$root" -B "$builds/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZYURVEN_WERROR=ON
cmake --build "$builds/build" -j"$jobs"
(cd "$builds/build" && ctest --output-on-failure)

echo "== the whole program under sanitizers =="
# The end-to-end, package and style tests ran in the build above.
CC=clang CXX=clang++ cmake -S "$root" -B "$builds/build-sanitize" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZYURVEN_SANITIZE=ON -DZYURVEN_BENCHMARKS=OFF -DZYURVEN_WERROR=ON
cmake --build "$builds/build-sanitize" -j"$jobs"
(cd "$builds/build-sanitize" && ctest --output-on-failure -j"$jobs" -LE '^(e2e|package|style)$')
