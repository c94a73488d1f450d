#!/usr/bin/env bash
# Esc minimises the game whatever had the keyboard before: after each menu of
# the menu bar was opened and closed with the mouse or with the keyboard,
# after the menu bar's keyboard mode (Alt), after a click on the board and
# after a dialog. Inside an open menu Esc closes the menu, and the very next
# Esc minimises (with a menu open, two in all); in the menu bar's keyboard
# mode entered by Alt alone, Esc leaves that mode; in a dialog it is the
# dialog's. None of these minimises by itself.
#
# usage: esc_after_menus.sh <path of the zyurven executable> <output folder>
# Exit 77 (skipped) when there is no Xvfb.
#
# SPDX-License-Identifier: GPL-3.0-or-later
source "$(dirname "$0")/lib.sh"
e2e_begin esc_after_menus "$@"

state_is() { xprop -id "$win" WM_STATE | grep -q "window state: $1"; }
menu_open() { [ "$(visible_windows)" -ge 2 ]; }
menu_closed() { ! menu_open; }
# The menu bar's titles, in window pixels (the bar is the window's top row).
game_menu_x=25 help_menu_x=225 settings_x=150 bar_y=8

# A plain key, typed into whatever window has the keyboard (no activation
# first: that is what a player does); the game has handled it on return, or
# has left the screen.
press() { xdotool key "$1"; game_handled_or_gone; }
title_click() { xdotool mousemove --window "$win" "$1" "$bar_y" click 1; click_handled; }

# Esc minimises now ($1 says after what); the game is then restored.
esc_minimises() {
  state_is Normal || fail "$1: the game is not on screen before Esc"
  press Escape
  wait_for 30 state_is Iconic || fail "$1: Esc did not minimise"
  xdotool windowactivate --sync "$win"
  wait_for 50 state_is Normal || fail "$1: the game did not come back"
  wait_for 50 active_is_game || fail "$1: the game is not active again"
  game_handled
}
# Esc does not minimise now ($1 says where the keyboard is). Nothing shows
# that: once the game has handled the key, and the window manager whatever
# the game asked of it, the window must still be on the screen.
esc_stays() {
  press Escape
  wm_handled || fail "$1: the window manager did not answer"
  state_is Normal || fail "$1: Esc minimised"
}

start_x
start_game

esc_minimises "at the start"

for which in game help; do
  x_var=${which}_menu_x
  x=${!x_var}

  # Opened with the mouse, closed with Esc: the next Esc minimises.
  title_click "$x"
  wait_for 30 menu_open || fail "$which menu: no menu after the click"
  esc_stays "$which menu open"
  menu_open && fail "$which menu: Esc did not close the menu"
  esc_minimises "$which menu opened by the mouse, closed by Esc"

  # Opened and closed with the mouse.
  title_click "$x"
  wait_for 30 menu_open || fail "$which menu: no menu after the click"
  title_click "$x"
  wait_for 30 menu_closed || fail "$which menu: a second click did not close the menu"
  esc_minimises "$which menu opened and closed by the mouse"

  # Opened with its access key, closed with Esc.
  case $which in
    game) access=alt+Cyrillic_i ;;
    help) access=alt+Cyrillic_pe ;;
  esac
  russian_keys "$access"
  wait_for 30 menu_open || fail "$which menu: no menu after $access"
  keep_shot "$which-by-keyboard"
  esc_stays "$which menu open by the keyboard"
  menu_open && fail "$which menu: Esc did not close the menu opened by $access"
  esc_minimises "$which menu opened by $access, closed by Esc"
done

# Alt alone puts the menu bar into its keyboard mode; Esc leaves it.
press alt
esc_stays "menu bar in keyboard mode after Alt"
esc_minimises "after Alt and Esc"

# A click on the board (a pile picked) after the menus.
title_click "$game_menu_x"
press Escape
place_click 0,0
esc_minimises "after a click on the board"
place_click 0,0

# Esc does not minimise while a dialog is open (the settings dialog gives Esc
# no meaning); closed, Esc minimises again.
title_click "$settings_x"
wait_for 50 active_is_not_game || fail "no settings dialog after a click on its title"
esc_stays "in the settings dialog"
menu_open || fail "Esc closed the settings dialog"
active_is_not_game || fail "Esc closed the settings dialog"
press alt+F4
wait_for 50 active_is_game || fail "the settings dialog did not close"
esc_minimises "after the settings dialog"

final_shot
press alt+F4
game_ends 50
e2e_end
