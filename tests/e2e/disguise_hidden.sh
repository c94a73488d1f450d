#!/usr/bin/env bash
# The disguise on everything of the game an X client can read, under openbox
# set to give new windows no focus (<focusNew>no</focusNew>):
#
# - Started with the disguise on and never made active, the game comes up
#   disguised (Калькулятор): caption, class and icon, and openbox records the
#   disguise as the window's first title and class (_OB_APP_TITLE,
#   _OB_APP_CLASS). Its WM_NAME is COMPOUND_TEXT that reads as the caption.
# - Made active it is normal; after a file dialog with its name completions
#   open, the settings dialog with the "Маскировать под" list open, and
#   another program's window in front, no window on the X server (hidden
#   ones, Qt's client leader and the pop-ups included: the whole window tree
#   is walked) has a name, class or title naming the game.
# - Started with the disguise off and switched on in the settings (Winamp),
#   Esc minimises; openbox, which read the class when the window came up,
#   reads it anew (_OB_APP_CLASS "winamp.exe"), the window staying in the
#   window list, minimised, and restored where it was.
#
# usage: disguise_hidden.sh <zyurven executable> <output folder>
# Exit 77 (skipped) when there is no Xvfb.
#
# SPDX-License-Identifier: GPL-3.0-or-later
source "$(dirname "$0")/lib.sh"
e2e_begin disguise_hidden "$@"

state_is() { xprop -id "$win" WM_STATE | grep -q "window state: $1"; }
prop_is() { [ "$(xprop -id "$win" "$1" | sed 's/^[^=]*= //')" = "$2" ]; }
# Every window on the X server whose properties name the game, one a line.
naming_windows() {
  local id
  for id in $(xwininfo -root -tree | grep -o '^ *0x[0-9a-f]*'); do
    if xprop -id "$id" 2>/dev/null | grep -aiq 'zyurven\|зюрвень'; then
      echo "$id: $(xprop -id "$id" 2>/dev/null | grep -ai 'zyurven\|зюрвень' | tr '\n' ' ')"
    fi
  done
}
nothing_names_the_game() {
  local found
  found=$(naming_windows)
  [ -z "$found" ] || fail "$1: windows naming the game: $found"
}

start_xvfb "$work" || fail "no X server"
cat >"$work/rc.xml" <<'RC'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>no</focusNew></focus>
</openbox_config>
RC
start_window_manager "$work" openbox --config-file "$work/rc.xml" || fail "no window manager"
xmessage -title other "other window" >>"$work/other.log" 2>&1 &
extra_pids+=($!)
other=$(find_window 100 '^other$')
[ -n "$other" ] || fail "no xmessage window"
xdotool windowactivate --sync "$other"

# ---- Never active: disguised from the start ----
write_settings "$work/home" 1 0 ""
QT_QPA_PLATFORM=xcb HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/run" \
  "$game" >>"$work/game.log" 2>&1 &
game_pid=$!
find_game() { win=$(xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null | head -n1); [ -n "$win" ]; }
wait_for 200 find_game || fail "no game window"
win=$((win))
flushed "$win" || fail "the game did not answer a ping"
active_is_not_game || fail "openbox gave the new window the focus"
caption_is "Калькулятор" || fail "caption of the game never active: '$(caption)'"
prop_is WM_CLASS '"calc.exe", "calc.exe"' || fail "class: $(xprop -id "$win" WM_CLASS)"
prop_is _OB_APP_CLASS '"calc.exe"' || fail "openbox read the class $(xprop -id "$win" _OB_APP_CLASS)"
prop_is _OB_APP_TITLE '"Калькулятор"' || fail "openbox read the title $(xprop -id "$win" _OB_APP_TITLE)"
xprop -id "$win" WM_NAME | grep -q '^WM_NAME(COMPOUND_TEXT) = ' || fail "WM_NAME: $(xprop -id "$win" WM_NAME)"
[ "$(LC_ALL=C.UTF-8 xprop -id "$win" WM_NAME)" = 'WM_NAME(COMPOUND_TEXT) = "Калькулятор"' ] ||
  fail "WM_NAME reads: $(LC_ALL=C.UTF-8 xprop -id "$win" WM_NAME)"
nothing_names_the_game "never active"
import -window root "$out/$e2e_name-never-active.png"

# ---- Active: normal, WM_NAME too ----
xdotool windowactivate --sync "$win"
wait_for 50 active_is_game || fail "the game did not become active"
wait_for 50 caption_ends_with "Расклад #$(caption_deal)" || fail "caption when active: '$(caption)'"
game_handled
find_menu
[ "$(LC_ALL=C.UTF-8 xprop -id "$win" WM_NAME)" = "WM_NAME(COMPOUND_TEXT) = \"$(caption)\"" ] ||
  fail "WM_NAME reads: $(LC_ALL=C.UTF-8 xprop -id "$win" WM_NAME)"

# The open dialog's name completions: two saved games share a prefix.
mkdir -p "$work/games"
: >"$work/games/abc1.zvg"
: >"$work/games/abc2.zvg"
key ctrl+o
wait_dialog "open dialog"
xdotool key ctrl+a
xdotool type --delay 20 "$work/games/ab"
wait_for 50 sh -c "[ \$(xdotool search --onlyvisible --pid $game_pid 2>/dev/null | wc -l) -ge 3 ]" ||
  fail "no name completions"
import -window root "$out/$e2e_name-completions.png"
xdotool key Escape
wait_for 50 sh -c "[ \$(xdotool search --onlyvisible --pid $game_pid 2>/dev/null | wc -l) -le 2 ]" ||
  fail "the completions did not close"
xdotool key Escape
wait_for 50 active_is_game || fail "the file dialog did not close"
game_handled

# The settings dialog with the "Маскировать под" list opened and closed.
open_settings
xdotool key ctrl+Tab
xdotool key Tab
xdotool key alt+Down
handled "$dialog" || fail "the settings dialog did not answer"
wait_for 30 sh -c "[ \$(xwininfo -root -tree | grep -c 'calc.exe\|zyurven') -gt 0 ]"
import -window root "$out/$e2e_name-list.png"
xdotool key Escape
handled "$dialog" || fail "the settings dialog did not answer"
xdotool key alt+F4
wait_for 50 active_is_game || fail "the settings dialog did not close"
game_handled

# ---- Another program in front: nothing anywhere names the game ----
deactivated_by xdotool windowactivate --sync "$other"
wait_for 50 caption_is "Калькулятор" || fail "caption behind another window: '$(caption)'"
flushed "$win" || fail "the game did not answer a ping"
nothing_names_the_game "behind another window"
xdotool windowactivate --sync "$win"
wait_for 50 active_is_game || fail "the game did not come back"
game_handled
key alt+F4
game_ends 50

# ---- Switched on in the settings: minimised, openbox reads the class anew ----
write_settings "$work/home-plain" 0 0 ""
start_game "$work/home-plain"
prop_is _OB_APP_CLASS '"zyurven"' || fail "openbox read the class $(xprop -id "$win" _OB_APP_CLASS)"
open_settings
disguise_as_winamp
eval "$(xdotool getwindowgeometry --shell "$win")"
place_before="$X,$Y"
key Escape
wait_for 50 prop_is _OB_APP_CLASS '"winamp.exe"' || fail "openbox kept the class $(xprop -id "$win" _OB_APP_CLASS)"
prop_is _OB_APP_TITLE '"1. Track 01 - Winamp"' || fail "openbox read the title $(xprop -id "$win" _OB_APP_TITLE)"
wait_for 50 state_is Iconic || fail "the window is not minimised after being handed over anew"
xprop -root _NET_CLIENT_LIST | grep -q "$(printf '0x%x' "$win")" || fail "the window left the window list"
flushed "$win" || fail "the game did not answer a ping"
xdotool windowactivate --sync "$win"
wait_for 50 state_is Normal || fail "the game did not come back"
wait_for 50 active_is_game || fail "the game is not active again"
game_handled
eval "$(xdotool getwindowgeometry --shell "$win")"
[ "$X,$Y" = "$place_before" ] || fail "restored at $X,$Y, not at $place_before"
caption_ends_with "Расклад #$(caption_deal)" || fail "restored caption: '$(caption)'"
final_shot
key alt+F4
game_ends 50
e2e_end
