#!/usr/bin/env bash
# Installs what the build needs, builds the game and starts it.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

cmake --build "$build" --target zyurven zyurven_helpfile
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Зюрвень needs a graphical desktop, and this session has none (DISPLAY is not set)." >&2
  echo "The game is built: start $build/app/zyurven from a desktop session." >&2
  exit 1
fi
exec "$build/app/zyurven"
