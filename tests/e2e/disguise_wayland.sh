#!/usr/bin/env bash
# The game on a Wayland desktop that runs XWayland (weston's headless back
# end), with Qt's Wayland plugin installed and WAYLAND_DISPLAY set: the game
# goes to XWayland, where its window can change its class. Started with the
# disguise on, the window is an X window of the class "calc.exe" with the
# caption "Калькулятор" (weston's X window manager makes no window active,
# nor does it minimise one: what it shows is the disguise the window comes
# up in), and no window on XWayland names the game.
#
# usage: disguise_wayland.sh <zyurven executable> <output folder>
# Exit 77 (skipped) when weston, Xwayland or Qt's Wayland plugin is missing.
#
# SPDX-License-Identifier: GPL-3.0-or-later
source "$(dirname "$0")/lib.sh"
e2e_begin disguise_wayland "$@"
for tool in weston Xwayland; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: skipped"; exit 77; }
done
plugins=$(qtpaths6 --plugin-dir 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/plugins)
[ -e "$plugins/platforms/libqwayland-generic.so" ] || { echo "Qt's Wayland plugin is missing: skipped"; exit 77; }

socket="zyurven-e2e-$$"
XDG_RUNTIME_DIR="$work/run" weston --backend=headless-backend.so --xwayland --socket="$socket" --idle-time=0 >"$work/weston.log" 2>&1 &
extra_pids+=($!)
xwayland_display() { sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$work/weston.log" | head -n1; }
wait_for 300 sh -c "grep -q 'xserver listening on display' '$work/weston.log'" || {
  tail -n 5 "$work/weston.log"
  fail "weston started no XWayland"
}
export DISPLAY
DISPLAY=$(xwayland_display)

write_settings "$work/home" 1 0 ""
env -u QT_QPA_PLATFORM WAYLAND_DISPLAY="$socket" XDG_RUNTIME_DIR="$work/run" HOME="$work/home" \
  XDG_CONFIG_HOME="$work/home/.config" "$game" >>"$work/game.log" 2>&1 &
game_pid=$!
find_game() { win=$(xdotool search --pid "$game_pid" 2>/dev/null | head -n1); [ -n "$win" ]; }
wait_for 300 find_game || fail "no window of the game on XWayland"
win=$((win))
class_is() { [ "$(xprop -id "$win" WM_CLASS)" = "WM_CLASS(STRING) = \"$1\", \"$1\"" ]; }
wait_for 50 class_is calc.exe || fail "the class on XWayland: $(xprop -id "$win" WM_CLASS)"
wait_for 50 caption_is "Калькулятор" || fail "the caption on XWayland: '$(caption)'"
for id in $(xwininfo -root -tree | grep -o '^ *0x[0-9a-f]*'); do
  if xprop -id "$id" 2>/dev/null | grep -aiq 'zyurven\|зюрвень'; then
    fail "window $id names the game: $(xprop -id "$id" | grep -ai 'zyurven\|зюрвень' | tr '\n' ' ')"
  fi
done
kill "$game_pid"
wait "$game_pid" 2>/dev/null
game_pid=""
e2e_end
