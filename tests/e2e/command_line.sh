#!/usr/bin/env bash
# The game reads no command line, and Qt gets none either: started with Qt's
# own options (-reverse, -style, -qwindowtitle, -platform) and a file name,
# the window is the usual one. Without a display the game says so in one line
# on standard error and ends with exit code 1 instead of aborting.
#
# usage: command_line.sh <path of the zyurven executable> <output folder>
# Exit 77 (skipped) when there is no Xvfb.
#
# SPDX-License-Identifier: GPL-3.0-or-later
source "$(dirname "$0")/lib.sh"
e2e_begin command_line "$@"

# ---- No display ----
for display in "" ":$((RANDOM + 20000))"; do
  status=0
  env -u WAYLAND_DISPLAY DISPLAY="$display" QT_QPA_PLATFORM=xcb HOME="$work/home" \
    XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/run" \
    timeout 20 "$game" -platform offscreen 2>"$work/stderr" >"$work/stdout" </dev/null || status=$?
  [ "$status" = 1 ] || fail "DISPLAY='$display': exit code $status, not 1 ($(head -c 300 "$work/stderr"))"
  [ "$(wc -l <"$work/stderr")" = 1 ] || fail "DISPLAY='$display': not one line on standard error: $(cat "$work/stderr")"
  grep -q 'zyurven: .*дисплею' "$work/stderr" || fail "DISPLAY='$display': the line says: $(cat "$work/stderr")"
  [ -s "$work/stdout" ] && fail "DISPLAY='$display': output on standard output: $(cat "$work/stdout")"
done

# ---- Qt's options change nothing ----
# The menu bar's rows of a shot of the game window.
menu_bar_sum() { convert "$work/$1.png" -crop "$(xdotool getwindowgeometry "$win" | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p')x$menu+0+0" +repage rgb:- | md5sum; }

start_x
start_game "$work/home"
shot plain
plain_bar=$(menu_bar_sum plain)
key alt+F4
game_ends 50

game_args=(-reverse -style windows -qwindowtitle "Подмена" -platform offscreen "$work/home/saved.zvg")
start_game "$work/home"
[[ "$(caption)" == 'Пасьянс "Зюрвень"    Расклад #'[0-9]* ]] || fail "caption with Qt's options: '$(caption)'"
shot options
[ "$(menu_bar_sum options)" = "$plain_bar" ] || fail "the menu bar looks different with -reverse -style windows"
final_shot
key alt+F4
game_ends 50
e2e_end
