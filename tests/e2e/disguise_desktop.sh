#!/usr/bin/env bash
# The disguise as a desktop shows it, with a panel (tint2, its task list
# showing titles and icons) besides openbox and the help window open.
#
# - The help window opens whole inside the free area (the panel takes the
#   bottom 30 pixels) and Esc closes it; it wears the game's icon at 16, 32
#   and 48 pixels.
# - Minimised by Esc, the game leaves one window in the window list, the main
#   window, disguised: title, icon name, window class and icon; the help
#   window is gone. The panel draws the game's button exactly as it draws the
#   button of a stand-in window that carries nothing but those properties.
# - Restored, the help window is back, the main window active, everything
#   normal; the panel's button shows the game again.
# - Behind another program's window, both the main and the help window are
#   disguised, in the window list and in the panel alike.
#
# usage: disguise_desktop.sh <zyurven executable> <output folder> <x11_stand_in>
# Exit 77 (skipped) when there is no Xvfb, or no tint2.
#
# SPDX-License-Identifier: GPL-3.0-or-later
source "$(dirname "$0")/lib.sh"
e2e_begin disguise_desktop "$1" "$2"
stand_in=$3
command -v tint2 >/dev/null || { echo "tint2 is missing: skipped"; exit 77; }

panel_height=30 slot_width=240 slot_step=244

# A panel along the bottom: a task list only, every task drawn alike whether
# active, minimised or not, so that buttons compare by what they show.
start_panel() {
  cat >"$work/tint2rc" <<RC
rounded = 0
border_width = 0
background_color = #202020 100
border_color = #000000 0
panel_items = T
panel_size = 100% $panel_height
panel_margin = 0 0
panel_padding = 0 0 0
panel_background_id = 1
panel_position = bottom center horizontal
panel_layer = top
strut_policy = follow_size
disable_transparency = 1
taskbar_mode = single_desktop
taskbar_padding = 0 0 $((slot_step - slot_width))
taskbar_background_id = 0
taskbar_active_background_id = 0
taskbar_name = 0
taskbar_sort_order = none
task_align = left
task_text = 1
task_icon = 1
task_centered = 0
task_maximum_size = $slot_width $panel_height
task_padding = 4 2 4
task_tooltip = 0
task_font = DejaVu Sans 9
task_font_color = #ffffff 100
task_active_font_color = #ffffff 100
task_iconified_font_color = #ffffff 100
task_urgent_font_color = #ffffff 100
task_icon_asb = 100 0 0
task_active_icon_asb = 100 0 0
task_iconified_icon_asb = 100 0 0
task_urgent_icon_asb = 100 0 0
task_background_id = 0
task_active_background_id = 0
task_iconified_background_id = 0
task_urgent_background_id = 0
urgent_nb_of_blink = 0
RC
  tint2 -c "$work/tint2rc" >"$work/tint2.log" 2>&1 &
  extra_pids+=($!)
  wait_for 100 sh -c "xprop -root _NET_WORKAREA | grep -q ', $((768 - panel_height)),'" || fail "the panel took no room"
  wait_for 100 panel_drawn || fail "the panel did not draw itself"
}
# The panel's background shows at the screen's bottom right corner.
panel_drawn() {
  panel_shot probe
  [ "$(convert "$work/panel-probe.png" -format '%[hex:p{1023,767}]' info: | cut -c1-6)" = 202020 ]
}

# ---- What the window list holds ----
# The normal windows of the window list (no docks), in the list's order:
# the order of the panel's buttons.
listed() {
  local id
  for id in $(xprop -root _NET_CLIENT_LIST | sed 's/^[^#]*#//; s/,/ /g'); do
    xprop -id "$id" _NET_WM_WINDOW_TYPE | grep -q DOCK || echo $((id))
  done
}
ours() {
  local id
  for id in $(listed); do
    [ "$(xprop -id "$id" _NET_WM_PID | sed 's/.* = //')" = "$game_pid" ] && echo "$id"
  done
}
icon_sum() { xprop -id "$1" _NET_WM_ICON | md5sum | cut -d' ' -f1; }
# Everything a desktop may show of window $1, one property a line.
shown_of() { xprop -id "$1" WM_NAME _NET_WM_NAME WM_ICON_NAME _NET_WM_ICON_NAME _NET_WM_VISIBLE_NAME \
  _NET_WM_VISIBLE_ICON_NAME WM_CLASS 2>/dev/null; }
# No window of ours names the game or wears its icon or class ($1 says when).
nothing_names_the_game() {
  local id
  for id in $(ours); do
    if shown_of "$id" | grep -qi 'зюрвень\|zyurven'; then
      fail "$1: window $id names the game: $(shown_of "$id" | tr '\n' ' ')"
    fi
    [ "$(icon_sum "$id")" != "$game_icon" ] || fail "$1: window $id wears the game's icon"
  done
}
# The game's other window on screen: the help window.
help_window() { xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null | grep -vx "$main" | head -n1; }
help_shown() { [ -n "$(help_window)" ]; }
help_gone() { [ -z "$(help_window)" ]; }

# ---- What the panel draws ----
panel_shot() { import -window root "$work/panel-$1.png"; }
# Checksum of the button of window $2 in panel shot $1.
button_sum() {
  local slot=0 id
  for id in $(listed); do
    [ "$id" = "$2" ] && break
    slot=$((slot + 1))
  done
  convert "$work/panel-$1.png" -crop "${slot_width}x$panel_height+$((slot * slot_step))+$((768 - panel_height))" \
    +repage rgb:- | md5sum | cut -d' ' -f1
}
# A stand-in for window $1: sets stand_in_id.
start_stand_in() {
  "$stand_in" "$1" >"$work/stand-in.out" 2>&1 &
  extra_pids+=($!)
  wait_for 50 grep -q . "$work/stand-in.out" || fail "no stand-in window"
  stand_in_id=$(head -n1 "$work/stand-in.out")
  : >"$work/stand-in.out"
  wait_for 50 sh -c "xprop -root _NET_CLIENT_LIST | grep -q $(printf '0x%x' "$stand_in_id")" || fail "the stand-in is not listed"
}
# In a new panel shot $1, the panel draws each window of the pairs that follow
# as it draws the other (a window, then its stand-in).
buttons_alike() {
  local name=$1
  shift
  panel_shot "$name"
  while (($# >= 2)); do
    [ "$(button_sum "$name" "$1")" = "$(button_sum "$name" "$2")" ] || return 1
    shift 2
  done
}
# Waits until the panel draws the game's windows as it draws their stand-ins
# (shot $1; then pairs of a window and its stand-in): the panel draws a new
# window's button, and a changed one anew, in its own time.
same_buttons() {
  wait_for 50 buttons_alike "$@" || {
    cp "$work/panel-$1.png" "$out/$e2e_name-panel-$1.png"
    fail "$1: the panel draws windows ${*:2} otherwise than their stand-ins (pairs; see $e2e_name-panel-$1.png)"
  }
}

start_x
start_panel
write_settings "$work/home" 1 6 ""
start_game "$work/home"
main=$((win))
game_icon=$(icon_sum "$main")
state_is() { xprop -id "$main" WM_STATE | grep -q "window state: $1"; }

# ---- The help window: whole in the free area; Esc closes it ----
key F1
wait_for 50 help_shown || fail "no help window"
help=$(help_window)
# The window manager has placed the help window, and made it the active one.
handled "$help" || fail "the help window did not answer a round trip"
wm_handled || fail "the window manager did not answer a round trip"
read -r area_x area_y area_w area_h < <(xprop -root _NET_WORKAREA | sed 's/.* = //; s/,//g' | cut -d' ' -f1-4)
read -r frame_l frame_r frame_t frame_b < <(xprop -id "$help" _NET_FRAME_EXTENTS | sed 's/.* = //; s/,//g')
eval "$(xdotool getwindowgeometry --shell "$help")"
((X - frame_l >= area_x && Y - frame_t >= area_y)) || fail "the help window's frame starts outside the free area"
((X + WIDTH + frame_r <= area_x + area_w && Y + HEIGHT + frame_b <= area_y + area_h)) ||
  fail "the help window's frame ends outside the free area: $X,$Y ${WIDTH}x$HEIGHT in $area_w x $area_h"
import -frame -window "$help" "$out/$e2e_name-help.png"
xdotool key Escape
wait_for 50 help_gone || fail "Esc did not close the help window"
settled
state_is Normal || fail "Esc in the help window minimised the game"

key F1
wait_for 50 help_shown || fail "no help window again"
help=$(($(help_window)))
[ "$(ours | wc -l)" = 2 ] || fail "the window list holds $(ours | wc -l) windows of the game, not 2"
# In its own look the help window wears the game's icon at 16, 32 and 48
# pixels (a task list that wants a large one finds it).
help_icon_sizes=$(xprop -id "$help" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | sort -u | tr '\n' ' ')
for size in 16 32 48; do
  [[ $help_icon_sizes == *"Icon ($size x $size)"* ]] || fail "the help window's icon has no $size-pixel picture: $help_icon_sizes"
done

# ---- Minimised: the main window alone, disguised ----
key Escape
wait_for 50 state_is Iconic || fail "Esc did not minimise"
wait_for 50 sh -c "[ \"\$(xprop -id $main _NET_WM_NAME)\" = '_NET_WM_NAME(UTF8_STRING) = \"Безымянный - Блокнот\"' ]" ||
  fail "the minimised caption: $(xprop -id "$main" _NET_WM_NAME)"
wait_for 50 help_gone || fail "the help window stayed on screen"
flushed "$main" || fail "the minimised game did not answer a ping"
[ "$(ours)" = "$main" ] || fail "minimised, the window list holds: $(ours | tr '\n' ' ')"
nothing_names_the_game "minimised"
shown_of "$main" | grep -q 'WM_CLASS(STRING) = "notepad.exe", "notepad.exe"' || fail "class: $(shown_of "$main" | grep WM_CLASS)"
disguised_icon=$(icon_sum "$main")

start_stand_in "$main"
first_stand_in=$stand_in_id
same_buttons minimised "$main" "$first_stand_in"
disguised_button=$(button_sum minimised "$main")

# ---- Restored: all back, normal ----
xdotool windowactivate --sync "$main"
wait_for 50 state_is Normal || fail "the game did not come back"
wait_for 50 help_shown || fail "the help window did not come back"
wait_for 50 active_is_game || fail "restored, the game is not the active window ($(active_name))"
[ "$(ours | wc -l)" = 2 ] || fail "restored, the window list holds $(ours | wc -l) windows of the game"
shown_of "$main" | grep -q 'WM_CLASS(STRING) = "zyurven", "zyurven"' || fail "restored class: $(shown_of "$main" | grep WM_CLASS)"
[ "$(icon_sum "$main")" = "$game_icon" ] || fail "restored, the game's icon is not back"
button_not_disguised() { panel_shot restored; [ "$(button_sum restored "$main")" != "$disguised_button" ]; }
wait_for 50 button_not_disguised || fail "the panel still shows the disguise"
keep_shot restored

# ---- Behind another program: both windows disguised ----
xdotool windowactivate --sync "$first_stand_in"
wait_for 50 active_is_not_game || fail "the other window did not come in front"
help=$(($(help_window)))
wait_for 50 sh -c "[ \"\$(xdotool getwindowname $help)\" = 'Справка' ]" || fail "the help window's caption: $(xdotool getwindowname "$help")"
wait_for 50 sh -c "[ \"\$(xdotool getwindowname $main)\" = 'Безымянный - Блокнот' ]" || fail "caption behind: $(caption)"
flushed "$main" || fail "the game did not answer a ping"
nothing_names_the_game "behind another window"
[ "$(icon_sum "$help")" = "$disguised_icon" ] || fail "the help window does not wear the disguise's icon"
start_stand_in "$help"
xdotool windowactivate --sync "$first_stand_in"
same_buttons behind "$main" "$first_stand_in" "$help" "$stand_in_id"
import -window root "$out/$e2e_name-behind.png"

# ---- In front again: normal ----
xdotool windowactivate --sync "$main"
wait_for 50 active_is_game || fail "the game did not come in front"
wait_for 50 caption_ends_with "Расклад #$(caption_deal)" || fail "caption in front again: $(caption)"
flushed "$main" || fail "the game did not answer a ping"
[[ "$(xdotool getwindowname "$help")" == *Зюрвень* ]] || fail "the help window's own caption is not back: $(xdotool getwindowname "$help")"
final_shot
key alt+F4
game_ends 50
e2e_end
