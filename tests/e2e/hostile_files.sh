#!/usr/bin/env bash
# Files and limits that must neither freeze nor end the real game:
#   - a FIFO in the settings file's place: start-up ends with the error box
#     "Failed to set data for 'version'." and exit code 0, and the FIFO stays;
#   - a folder named Zyurven.reg.lock beside the settings file: the game
#     takes no lock, so it starts as usual, also where it must write the
#     settings file anew, the folder stays, and the private copies of the
#     settings file that QSettings worked on are gone;
#   - a file-size limit below a saved game's size: Ctrl+S shows an error box
#     instead of ending the game, and leaves no file behind;
#   - Ctrl+O of a FIFO: an error box at once, and the game goes on.
# Each error box is kept as a screenshot.
#
# usage: hostile_files.sh <path of the zyurven executable> <output folder>
# Exit 77 (skipped) when there is no Xvfb.
#
# SPDX-License-Identifier: GPL-3.0-or-later
source "$(dirname "$0")/lib.sh"
e2e_begin hostile_files "$@"
real_game=$game
title='Пасьянс "Зюрвень"'

# Waits for the game's error box (the application title as caption) while
# the game still runs, keeps a shot of it as NAME-$1.png and closes it.
error_box() {
  wait_active_named "$title"
  kill -0 "$game_pid" 2>/dev/null || fail "$1: the game has ended"
  import -window root "$out/$e2e_name-$1.png"
  xdotool key Return
}

start_x

# ---- A FIFO as the settings file ----
fifo_home=$work/fifo-home
mkdir -p "$fifo_home/.config/Quorvane"
mkfifo "$fifo_home/.config/Quorvane/Zyurven.reg"
QT_QPA_PLATFORM=xcb HOME="$fifo_home" XDG_CONFIG_HOME="$fifo_home/.config" XDG_RUNTIME_DIR="$work/run" \
  "$game" >>"$work/game.log" 2>&1 &
game_pid=$!
error_box settings-fifo
game_ends 100
[ -p "$fifo_home/.config/Quorvane/Zyurven.reg" ] || fail "the settings FIFO was replaced"

# ---- A folder in the place of the settings file's lock ----
# The game takes no lock: beside a valid settings file, and where the file
# must be written anew, it starts as usual and leaves the folder as it was.
lock_home=$work/lock-home
start_game "$lock_home"
key alt+F4
game_ends 50
[ -f "$lock_home/.config/Quorvane/Zyurven.reg" ] || fail "no settings file written"
mkdir -p "$lock_home/.config/Quorvane/Zyurven.reg.lock"
start_game "$lock_home"
key alt+F4
game_ends 50
rm "$lock_home/.config/Quorvane/Zyurven.reg"
start_game "$lock_home"
key alt+F4
game_ends 50
[ -f "$lock_home/.config/Quorvane/Zyurven.reg" ] || fail "no settings file written beside the lock folder"
[ -d "$lock_home/.config/Quorvane/Zyurven.reg.lock" ] || fail "the lock folder was replaced"
# QSettings worked on private copies of the file, each in a folder of its
# own in $XDG_RUNTIME_DIR, all removed again.
compgen -G "$work/run/zyurven-settings-*" >/dev/null && fail "copies of the settings are left: $(ls -a "$work/run")"

# ---- A file-size limit of 20 KB: Ctrl+S fails, the game goes on ----
cat >"$work/limited.sh" <<EOF
#!/usr/bin/env bash
ulimit -f 20
exec "$real_game" "\$@"
EOF
chmod +x "$work/limited.sh"
game=$work/limited.sh
start_game
game=$real_game
stock_click
shot before-save
file_dialog ctrl+s "$work/limited.zvg"
error_box write-error
wait_for 50 active_is_game || fail "the game did not come back after the failed save"
compgen -G "$work/*limited.zvg*" >/dev/null && fail "the failed save left a file: $(ls -a "$work")"

# ---- Ctrl+O of a FIFO ----
mkfifo "$work/pipe.zvg"
caption_before=$(caption)
file_dialog ctrl+o "$work/pipe.zvg"
error_box open-fifo
wait_for 50 active_is_game || fail "the game did not come back after the refused load"
[ "$(caption)" = "$caption_before" ] || fail "the caption changed: '$(caption)'"

# The game still plays: the next stock click deals.
click 600 450 3
shot before-click
stock_click
shot after-click
same_area before-click after-click 91 10 395 96 && fail "the stock click after the errors dealt nothing"
final_shot

# Closing asks about the unsaved game; No ends it.
key alt+F4
wait_active_named "$title"
active_is_not_game || fail "no question before closing"
russian_keys Cyrillic_en  # "&Нет"
game_ends 100
e2e_end
