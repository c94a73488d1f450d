# Shared set-up, tear-down and helpers of the end-to-end scripts: each script
# runs the real game on an X server of its own (Xvfb + openbox) and plays it
# through xdotool. Sourced, never run.
#
#   source "$(dirname "$0")/lib.sh"
#   e2e_begin NAME "$@"      # arguments: <zyurven executable> <output folder>
#   start_x                  # Xvfb and openbox; DISPLAY is set
#   start_game               # the game with $work/home; sets win, game_pid, menu
#   ...
#   final_shot               # keeps a screenshot of the last state
#   e2e_end                  # the success message with the time taken
#
# On any failure `fail` keeps a screenshot of the whole screen as
# <output folder>/NAME-failure.png; `final_shot` keeps NAME-final.png. Everything
# started here is stopped on exit. Exit 77 (skipped) when there is no Xvfb.
#
# Nothing waits a fixed time: every click and key is followed by a round trip
# that proves the game has handled it and shown what it drew (see
# ../support/waiting.sh), and what comes from elsewhere (the window manager,
# a dialog coming up, the game's timers) is polled for until it is there.
#
# SPDX-License-Identifier: GPL-3.0-or-later

set -u
source "$(dirname "${BASH_SOURCE[0]}")/../support/xserver.sh"

e2e_name="" game="" out="" work=""
fixtures=$(cd "$(dirname "${BASH_SOURCE[0]}")/../fixtures" && pwd)
xvfb_pid="" wm_pid="" game_pid="" win="" menu=""
extra_pids=()
# Arguments start_game passes to the game (the game reads none).
game_args=()

# NAME GAME OUT: checks the tools, makes the work folder and the trap.
e2e_begin() {
  e2e_name=$1 game=$2 out=$3
  command -v Xvfb >/dev/null || { echo "Xvfb is missing: skipped"; exit 77; }
  local tool
  for tool in openbox xdotool xprop setxkbmap import convert; do
    command -v "$tool" >/dev/null || { echo "missing: $tool"; exit 1; }
  done
  [ -x "$game" ] || { echo "no game at $game"; exit 1; }
  [ -x "${ZYURVEN_X11_ROUND_TRIP:-}" ] || { echo "no x11_round_trip in ZYURVEN_X11_ROUND_TRIP"; exit 1; }
  mkdir -p "$out"
  rm -f "$out/$e2e_name-failure.png" "$out/$e2e_name-final.png"
  work=$(mktemp -d)
  mkdir -p "$work/home/.config" "$work/run"
  chmod 700 "$work/run"
  trap e2e_stop EXIT
  # Ended from outside: say so (the EXIT trap still stops what was started).
  local signal
  for signal in HUP INT TERM; do
    # shellcheck disable=SC2064  # the signal's name is meant to be fixed now
    trap "echo \"e2e \$e2e_name: ended by SIG$signal from outside\"; exit 1" "$signal"
  done
  e2e_started=$(date +%s%N)
}

e2e_stop() {
  local pid
  for pid in "$game_pid" "${extra_pids[@]}" "$wm_pid" "$xvfb_pid"; do
    [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  done
  rm -rf "$work"
}

fail() {
  echo "FAIL: $*"
  [ -n "${DISPLAY:-}" ] && import -window root "$out/$e2e_name-failure.png" 2>/dev/null
  if [ -s "$work/game.log" ]; then
    echo "--- game output:"; tail -n 20 "$work/game.log"
  fi
  exit 1
}

# Keeps a screenshot of the whole screen as NAME-final.png.
final_shot() { import -window root "$out/$e2e_name-final.png"; }

e2e_end() {
  local ms=$((($(date +%s%N) - e2e_started) / 1000000))
  printf 'e2e %s: all steps passed in %d.%d s\n' "$e2e_name" $((ms / 1000)) $((ms % 1000 / 100))
}

# ---- X server and window manager ----
start_x() {
  start_xserver "$work" || fail "no X server"
}

# ---- The game ----
# Starts the game with the home folder $1 (default $work/home) and the
# platform xcb, whatever the test run exports; waits for its window and
# measures the menu bar.
start_game() {
  local home=${1:-$work/home}
  mkdir -p "$home/.config"
  QT_QPA_PLATFORM=xcb HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
    XDG_RUNTIME_DIR="$work/run" \
    "$game" "${game_args[@]}" >>"$work/game.log" 2>&1 &
  game_pid=$!
  # Any caption: with the disguise on, the window comes up in it and shows
  # the game's caption only once it is active.
  win=$(find_window 200 . "$game_pid")
  [ -n "$win" ] || fail "no game window"
  xdotool windowactivate --sync "$win"
  wait_for 50 active_is_game || fail "the game window did not become active"
  game_handled
  find_menu
}

# The settings key as the game itself writes it, with our values:
# write_settings HOME SECURITY APPLICATION CAPTION
write_settings() {
  mkdir -p "$1/.config/Quorvane"
  cat >"$1/.config/Quorvane/Zyurven.reg" <<REG
Windows Registry Editor Version 5.00

[HKEY_CURRENT_USER\\SOFTWARE\\Quorvane\\Zyurven]
"application"=dword:$(printf %08x "$3")
"caption"="$4"
"security"=dword:$(printf %08x "$2")
"skin"=dword:00000000
"version"="1.0"
REG
}

# Waits up to $1 tenths of a second for the game to end and checks exit code 0.
game_ends() {
  wait_for "$1" sh -c "! kill -0 $game_pid" || fail "the game did not end"
  local status=0
  wait "$game_pid" || status=$?
  game_pid=""
  [ "$status" = 0 ] || fail "the game ended with exit code $status"
}

# ---- Round trips with the game ----
# The game has handled every event sent to it so far and painted what they
# changed.
game_handled() {
  handled "$win" || fail "the game did not answer a round trip (x11_round_trip: $?)"
}
# A click ($1 clicks sent in one go) has reached the game and been handled.
# Openbox holds each press on a window until it has looked at it (for its own
# mouse bindings) and only then lets it through, after keys typed meanwhile,
# one press at a time: a round trip with the window manager for each press
# comes first.
click_handled() {
  local press steps=()
  for ((press = 0; press < ${1:-1}; press++)); do steps+=(--wm); done
  round_trips "${steps[@]}" "$win" || fail "the click was not handled (x11_round_trip: $?)"
}
# The same, where the game may have left the screen meanwhile (minimised or
# ended by what was sent).
game_handled_or_gone() {
  local status=0
  handled "$win" || status=$?
  [ "$status" = 0 ] || [ "$status" = 3 ] || fail "the game did not answer a round trip (x11_round_trip: $status)"
}

# Runs a command that takes the keyboard away from the game (another
# program's window comes in front) and returns once the game has handled
# becoming inactive, which has no sign of its own: the board, which has the
# keyboard focus, is then painted anew (its bottom right pixel is watched).
# The game must have handled all before (any repaint of the board counts).
deactivated_by() {
  local WINDOW X Y WIDTH HEIGHT SCREEN
  eval "$(xdotool getwindowgeometry --shell "$win")"
  repainted_after "$win" $((WIDTH - 1)) $((HEIGHT - 1)) "$@" || fail "the game did not become inactive"
}

caption() { xdotool getwindowname "$win"; }
caption_is() { [ "$(caption)" = "$1" ]; }
caption_ends_with() { [[ "$(caption)" == *"$1" ]]; }
# The deal number of the normal caption.
caption_deal() { caption | sed -n 's/.*Расклад #\([0-9]*\)$/\1/p'; }

# How many windows of the game are on the screen (the main window alone: 1).
# A search that met a window going away (an X error) is made again.
visible_windows() {
  local try found
  for try in 1 2 3 4 5; do
    found=$(xdotool search --onlyvisible --pid "$game_pid" 2>"$work/search.err")
    grep -q "X Error" "$work/search.err" || break
  done
  printf '%s' "$found" | grep -c .
}
only_main_window() { [ "$(visible_windows)" = 1 ]; }
# The game has handled everything sent to it, and the window manager has
# mapped whatever window the game asked for on the way (a message box): the
# windows on the screen are those the game shows.
settled() {
  game_handled
  wm_handled || fail "the window manager did not answer a round trip"
}
# (With the game minimised and nothing else open there is no active window.)
active_is_not_game() { [ "$(xdotool getactivewindow 2>/dev/null)" != "$win" ]; }
active_is_game() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$win" ]; }
active_name() { xdotool getactivewindow getwindowname 2>/dev/null; }
# Another window of the game (a dialog, a message box) is the active one.
active_is_dialog() {
  local id
  id=$(xdotool getactivewindow 2>/dev/null) && [ -n "$id" ] && [ "$id" != "$win" ] \
    && [ "$(xdotool getwindowpid "$id" 2>/dev/null)" = "$game_pid" ]
}
# Waits for another window of the game to become the active one and to have
# taken that, so that the keys typed next go to it ($1 names it for the
# failure message).
wait_dialog() {
  wait_for 100 active_is_dialog || fail "no $1 (active: '$(active_name)')"
  handled "$(xdotool getactivewindow)" || fail "$1 did not come up whole"
}
# The same for a window of the game with the title $1, and checks the title.
wait_active_named() {
  wait_for "${2:-100}" sh -c "[ \"\$(xdotool getactivewindow getwindowname)\" = \"\$1\" ]" _ "$1" \
    || fail "no active window named '$1' (active: '$(active_name 2>/dev/null)')"
  handled "$(xdotool getactivewindow)" || fail "the window '$1' did not come up whole"
}

# ---- Screenshots and pixels ----
shot() { import -window "$win" "$work/$1.png"; }
# Takes shot $1 once the board shows no frame at place $2: the blink after a
# move (the target framed, unframed, framed again, 100 ms each) shows the
# rest of the board as it is all along.
frameless_shot() {
  local name=$1 target=$2
  unframed() {
    shot "$name"
    place "$target"
    [ "$(pixel "$name" $((place_left + 71)) $((place_top + 48 + menu)))" = 008000 ]
  }
  wait_for 50 unframed || fail "place $target stays framed"
}
# Keeps a shot of the game window in the output folder.
keep_shot() { import -window "$win" "$out/$e2e_name-$1.png"; }
# Colour of one pixel of a shot, as RRGGBB.
pixel() { convert "$work/$1.png" -format "%[hex:p{$2,$3}]" info: | cut -c1-6; }
# Checksum of a board rectangle (x y width height) of a shot.
area_sum() { convert "$work/$1.png" -crop "$4x$5+$2+$(($3 + menu))" +repage rgb:- | md5sum | cut -d' ' -f1; }
# Whether two shots agree in a board rectangle (x y width height).
same_area() { [ "$(area_sum "$1" "$3" "$4" "$5" "$6")" = "$(area_sum "$2" "$3" "$4" "$5" "$6")" ]; }

# The board starts below the menu bar: the first green row at the left edge.
find_menu() {
  local y
  shot menu-probe
  menu=""
  for y in $(seq 0 60); do
    if [ "$(pixel menu-probe 4 "$y")" = "008000" ]; then menu=$y; break; fi
  done
  [ -n "$menu" ] || fail "no table green below the menu bar"
}

# ---- Input ----
# A click (button $3, default 1) at board pixel $1,$2; returns once the game
# has handled it and painted what it changed. Press and release go in one
# call: xdotool's own click command waits 100 ms between them.
click() {
  xdotool mousemove --window "$win" "$1" $(($2 + menu)) mousedown "${3:-1}" mouseup "${3:-1}"
  click_handled
}
# Keys typed into the game window, activated first; returns once the game has
# handled them (or has left the screen: Esc minimises it). What a key brings
# through the window manager (Alt+F4 closes the window) is waited for by the
# caller.
key() {
  xdotool windowactivate --sync "$win" key "$@"
  game_handled_or_gone
}
# Keys named by Cyrillic key symbols (the access keys of the Russian menus and
# buttons, e.g. alt+Cyrillic_pe), typed on a Russian keyboard into whatever
# window is active; the keyboard is then Latin again. Without the Russian
# keyboard xdotool would bind each symbol to a spare key just for the press,
# a change of the key map that the game does not always see in time.
# A change of the key map reaches the game before the keys typed after it,
# but the game then asks the X server for the map as it stands by then: so
# the map goes back to Latin only once the game has handled the keys, and
# what is typed next waits until it has taken the Latin map again.
russian_keys() {
  setxkbmap -layout ru || fail "setxkbmap failed"
  xdotool key --delay 50 "$@"
  game_handled_or_gone
  setxkbmap -layout us
  game_handled_or_gone
}

# Places of the board: sets place_left and place_top, the top-left corner of
# the card picture of pile $1 (group,index) or of the stock.
place() {
  local at
  case "$1" in
    stock) at="10 10" ;;
    4,0) at="91 10" ;; 4,1) at="172 10" ;; 4,2) at="253 10" ;; 4,3) at="334 10" ;; 4,4) at="415 10" ;;
    3,0) at="10 116" ;;
    2,0) at="253 116" ;; 2,1) at="415 275" ;; 2,2) at="253 434" ;; 2,3) at="91 275" ;;
    1,0) at="172 169" ;; 1,1) at="334 169" ;; 1,2) at="334 381" ;; 1,3) at="172 381" ;;
    0,0) at="253 222" ;; 0,1) at="334 275" ;; 0,2) at="253 328" ;; 0,3) at="172 275" ;;
    *) fail "no place '$1'" ;;
  esac
  place_left=${at% *} place_top=${at#* }
}
# A click in the middle of the stock or of pile $1 (group,index).
place_click() {
  place "$1"
  click $((place_left + 35)) $((place_top + 48))
}
stock_click() { place_click stock; }
# Checksum of the picture of a place ($2) in a shot ($1).
place_sum() {
  place "$2"
  area_sum "$1" "$place_left" "$place_top" 71 96
}

# The actions of a play script, one a line, without comments and blanks.
script_actions() {
  sed -e 's/#.*//' "$1" | tr ';' '\n' | sed -e 's/^[[:space:]]*//' -e 's/[[:space:]]*$//' | grep -v '^$'
}

# Plays one action of a play script with the mouse (new is not handled here).
play_action() {
  local verb a b
  read -r verb a b <<<"$1"
  case "$verb" in
    stock) stock_click ;;
    move) place_click "$a"; place_click "$b" ;;
    *) fail "cannot play '$1' with the mouse" ;;
  esac
}

# ---- Dialog frames ----
# The dialog window $1 asks the window manager for no minimise and no maximise
# box: its Motif hints (which every window manager reads) leave both out of
# the functions and the decorations and keep the close function, and openbox
# allows neither maximising nor resizing it. Openbox 3.6 itself still draws an
# iconify button on every window with a title bar (it ignores those Motif
# bits on purpose) and an inert maximise button on fixed-size ones, so the
# buttons it draws are not looked at. Keeps a shot of the dialog with its
# frame as NAME-$2.png.
check_dialog_frame() {
  local dialog=$1 label=$2 hints flags functions decorations actions
  import -frame -window "$dialog" "$out/$e2e_name-$label.png"
  hints=$(xprop -id "$dialog" _MOTIF_WM_HINTS | sed -n 's/^[^=]*= //p')
  IFS=', ' read -r flags functions decorations _ <<<"$hints"
  [ -n "$decorations" ] || fail "$label: no Motif hints"
  ((flags & 1)) || fail "$label: the Motif hints do not limit the functions ($hints)"
  ((functions & 0x19)) && fail "$label: the Motif functions allow minimise or maximise ($hints)"
  ((functions & 0x20)) || fail "$label: the Motif functions leave out closing ($hints)"
  if ((flags & 2)); then
    ((decorations & 0x61)) && fail "$label: the Motif decorations ask for minimise or maximise boxes ($hints)"
  fi
  actions=$(xprop -id "$dialog" _NET_WM_ALLOWED_ACTIONS)
  [[ $actions == *_NET_WM_ACTION_MAXIMIZE* ]] && fail "$label: the window manager allows maximising"
  [[ $actions == *_NET_WM_ACTION_RESIZE* ]] && fail "$label: the window manager allows resizing"
  [[ $actions == *_NET_WM_ACTION_CLOSE* ]] || fail "$label: the window manager allows no closing"
}

# ---- Commands ----
# F3, the deal number dialog, the number, Enter; waits for the caption.
deal_by_number() {
  key F3
  wait_active_named "Номер расклада"
  xdotool key ctrl+a
  xdotool type --delay 20 "$1"
  xdotool key Return
  wait_for 50 caption_ends_with "Расклад #$1" || fail "the caption does not show deal $1: '$(caption)'"
  wait_for 50 active_is_game || fail "the game did not come back after the deal number dialog"
  game_handled
}

# Ctrl+S or Ctrl+O ($1), then the file name $2 typed into Qt's file dialog.
file_dialog() {
  key "$1"
  wait_dialog "file dialog after $1"
  xdotool key ctrl+a
  xdotool type --delay 20 "$2"
  xdotool key Return
}

# F5: the settings dialog, its window in `dialog`, with a click into its
# disguise list handled (the list has the keyboard).
open_settings() {
  key F5
  wait_active_named "Настройки программы"
  dialog=$(xdotool getactivewindow)
  xdotool mousemove --window "$dialog" 60 100 mousedown 1 mouseup 1
  round_trips --wm "$dialog" || fail "the click into the list was not handled"
}

# In the settings dialog: "Включить защиту" ticked, Winamp chosen (its
# preview on the game's caption), OK; waits for the game to be back.
disguise_as_winamp() {
  xdotool key ctrl+Tab
  xdotool key space
  xdotool key Tab
  xdotool key End Up # Winamp
  wait_for 30 caption_is "1. Track 01 - Winamp" || fail "no preview of Winamp: '$(caption)'"
  xdotool mousemove --window "$dialog" 48 259 mousedown 1 mouseup 1
  wait_for 50 active_is_game || fail "the dialog did not close on OK"
  game_handled
}
