#!/usr/bin/env bash
# The disguise in xfwm4's Alt+Tab switcher (Xfce's window manager, on Xvfb),
# which shows each window's icon, title and the class it read when it took
# the window on. The game starts with the disguise off, the settings switch
# it on (Winamp), and Esc minimises it: xfwm4 reads the class anew. With
# another program in front, Alt+Tab on the game shows exactly what it shows
# for a stand-in window that carries nothing but a copy of the game's title,
# icon and class, minimised too (the two screenshots of the switcher are
# kept: xfwm4-game.png, xfwm4-stand-in.png).
#
# usage: disguise_xfwm4.sh <zyurven executable> <output folder> <x11_stand_in>
# Exit 77 (skipped) when there is no Xvfb, or no xfwm4.
#
# SPDX-License-Identifier: GPL-3.0-or-later
source "$(dirname "$0")/lib.sh"
e2e_begin disguise_xfwm4 "$1" "$2"
stand_in=$3
command -v xfwm4 >/dev/null || { echo "xfwm4 is missing: skipped"; exit 77; }
command -v dbus-daemon >/dev/null || { echo "dbus-daemon is missing: skipped"; exit 77; }

state_is() { xprop -id "$1" WM_STATE | grep -q "window state: $2"; }
# The switcher (a window in the middle of the screen) in a new shot $1.
switcher_shot() { import -window root "$work/$1.png"; }
switcher_shown() {
  switcher_shot "$1"
  [ "$(convert "$work/$1.png" -format '%[hex:p{512,384}]' info: | cut -c1-6)" != 000000 ]
}
# Checksum of the inside of the switcher (two windows: 180 x 120 in the
# middle of the screen).
switcher_sum() { convert "$work/$1.png" -crop 180x120+422+324 +repage rgb:- | md5sum | cut -d' ' -f1; }
# Alt+Tab with the other program in front: the switcher on the second
# window, kept as shot $1; Esc closes it without switching.
alt_tab() {
  xdotool windowactivate --sync "$other"
  wm_handled || fail "xfwm4 did not answer a round trip"
  xdotool keydown alt key Tab
  wait_for 50 switcher_shown "$1" || fail "no switcher"
  # Drawn whole: the same picture twice in a row.
  local previous=""
  until [ "$(switcher_sum "$1")" = "$previous" ]; do
    previous=$(switcher_sum "$1")
    switcher_shot "$1"
  done
  convert "$work/$1.png" -crop 500x200+262+284 +repage "$out/$e2e_name-$1.png"
  xdotool key Escape keyup alt
  wm_handled || fail "xfwm4 did not answer a round trip"
}

start_xvfb "$work" || fail "no X server"
mkdir -p "$work/wm"
# xfwm4 reads its settings through xfconfd, which the session bus starts.
# The bus is the test's own, stopped with it (xfconfd ends with its bus);
# no accessibility bus, which would outlive the test.
bus=$(dbus-daemon --session --fork --print-pid=1 --print-address=1 --address="unix:path=$work/bus") ||
  fail "no session bus"
extra_pids+=("$(sed -n 2p <<<"$bus")")
DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p <<<"$bus") NO_AT_BRIDGE=1 GTK_A11Y=none HOME="$work/wm" \
  XDG_CONFIG_HOME="$work/wm" start_window_manager "$work" xfwm4 --compositor=off ||
  fail "no window manager"
xmessage -title other "other window" >>"$work/other.log" 2>&1 &
extra_pids+=($!)
other=$(find_window 100 '^other$')
[ -n "$other" ] || fail "no xmessage window"

# ---- The disguise switched on while the game runs ----
write_settings "$work/home" 0 0 ""
start_game "$work/home"
open_settings
disguise_as_winamp

# ---- Minimised: xfwm4's switcher shows the disguise ----
key Escape
wait_for 50 state_is "$win" Iconic || fail "Esc did not minimise"
wait_for 50 caption_is "1. Track 01 - Winamp" || fail "minimised caption: '$(caption)'"
flushed "$win" || fail "the game did not answer a ping"
wm_handled || fail "xfwm4 did not answer a round trip"
wait_for 50 state_is "$win" Iconic || fail "the game is not minimised after being handed over anew"
alt_tab game

# The stand-in, minimised, with the game gone.
"$stand_in" "$win" >"$work/stand-in.out" 2>&1 &
extra_pids+=($!)
wait_for 50 grep -q . "$work/stand-in.out" || fail "no stand-in window"
stand_in_id=$(head -n1 "$work/stand-in.out")
kill "$game_pid"
wait "$game_pid" 2>/dev/null
game_pid=""
wait_for 50 sh -c "xprop -root _NET_CLIENT_LIST | grep -q $(printf '0x%x' "$stand_in_id")" || fail "the stand-in is not listed"
xdotool windowminimize --sync "$stand_in_id"
alt_tab stand-in
[ "$(switcher_sum game)" = "$(switcher_sum stand-in)" ] ||
  fail "xfwm4's switcher shows the game otherwise than its stand-in (see $e2e_name-game.png, $e2e_name-stand-in.png)"
e2e_end
