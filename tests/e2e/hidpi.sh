#!/usr/bin/env bash
# The game on desktops that ask for a larger scale: Xft.dpi 192 and 144
# (device-pixel ratios 2 and 1.5) and QT_SCALE_FACTOR 1.25 and 1.75. At each,
# the board's pictures are drawn for the device pixels, compared with the
# pictures of ratio 1 blown up to the same size:
#   - the stock's card back is no blow-up: most of its pixels differ from the
#     ratio-1 back blown up, no two neighbouring rows or columns of it are
#     alike (a blow-up repeats them), and it is still the same picture (close
#     to the ratio-1 back scaled smoothly);
#   - no blur: an empty place is table green and black dots, no colour in
#     between, inside its black outline;
#   - a picked pile's frame is whole: its band (round(2 * ratio) device
#     pixels) is yellow all round, right against the picture, and dropping the
#     pick gives back the board as it was, pixel for pixel.
# Then at ratio 2 on a 1280 x 1024 screen, too small for the 1384 x 1130
# window: the window opens with its title bar on the screen. Screenshots of
# each ratio stay as hidpi-<ratio>.png.
#
# usage: hidpi.sh <path of the zyurven executable> <output folder>
# Exit 77 (skipped) when there is no Xvfb.
#
# SPDX-License-Identifier: GPL-3.0-or-later
source "$(dirname "$0")/lib.sh"
e2e_begin hidpi "$@"

# An X server of this test's own, with a screen large enough for the window
# at twice its size.
source "$(dirname "$0")/../support/scaled_xserver.sh"
start_scaled_x() { start_scaled_xserver "$work" "$1" || fail "no X server"; }
stop_scaled_x() {
  kill "$wm_pid" "$xvfb_pid" 2>/dev/null
  wait "$wm_pid" "$xvfb_pid" 2>/dev/null
  wm_pid="" xvfb_pid=""
}
# The device pixel of board pixel $1 at ratio $ratio (to the nearest).
dev() { awk -v v="$1" -v r="$ratio" 'BEGIN { printf "%d", int(v * r + 0.5) }'; }
# The device rectangle of the picture of place $1: sets x0 y0 x1 y1 (x1 and
# y1 just past it), in the window's pixels.
device_place() {
  place "$1"
  x0=$(dev "$place_left") x1=$(dev $((place_left + 71)))
  y0=$(($(dev "$place_top") + menu)) y1=$(($(dev $((place_top + 96))) + menu))
}
# Crops a rectangle (x y width height, window pixels) of shot $1 into $2.
crop() { convert "$work/$1.png" -crop "$5x$6+$3+$4" +repage "$work/$2.png"; }
# The colours of picture $1, one a line.
colours() { convert "$work/$1.png" -unique-colors txt:- | sed -n 's/.*#\([0-9A-F]\{6\}\).*/\1/p' | sort -u; }
# How many rows of picture $1 repeat the row above them.
repeated_rows() {
  local width
  width=$(identify -format %w "$work/$1.png")
  convert "$work/$1.png" -depth 8 rgb:- | od -An -v -tx1 -w$((width * 3)) | awk 'NR > 1 && $0 == last { n++ } { last = $0 } END { print n + 0 }'
}
# A click with button $3 (default 1) at board pixel $1,$2 of the scaled window.
scaled_click() {
  xdotool mousemove --window "$win" "$(dev "$1")" $(($(dev "$2") + menu)) click "${3:-1}"
}

start_scaled_x 2600x2100

# The pictures of ratio 1: the stock's card back and the first foundation's
# empty place.
set_xft_dpi 96
start_game
shot ratio-1
keep_shot 1
place stock
crop ratio-1 back-1 "$place_left" $((place_top + menu)) 71 96
key alt+F4
game_ends 50

check_ratio() {  # name, ratio, Xft.dpi, QT_SCALE_FACTOR (empty: none)
  local name=$1 dpi=$3 factor=$4 w h differ rms
  ratio=$2
  set_xft_dpi "$dpi"
  if [ -n "$factor" ]; then export QT_SCALE_FACTOR=$factor; else unset QT_SCALE_FACTOR; fi
  start_game
  unset QT_SCALE_FACTOR
  # The window is its 692 logical pixels wide (Qt rounds the device width
  # its own way, to a pixel either side).
  w=$(xwininfo -id "$win" | sed -n 's/.*Width: *//p')
  ((w >= $(dev 692) - 1 && w <= $(dev 692) + 1)) || fail "$name: the window is $w pixels wide, not 692 x $ratio"
  shot "board-$name"
  keep_shot "$name"
  # Its last column of device pixels is painted too (the table's green at
  # the board's bottom right).
  [ "$(pixel "board-$name" $((w - 1)) $(($(dev 540) + menu)))" = 008000 ] \
    || fail "$name: the window's last column of pixels is not painted"

  # The card back: drawn for its device pixels, no blow-up.
  device_place stock
  w=$((x1 - x0)) h=$((y1 - y0))
  crop "board-$name" "back-$name" "$x0" "$y0" "$w" "$h"
  convert "$work/back-1.png" -filter point -resize "${w}x${h}!" "$work/blown-$name.png"
  convert "$work/back-1.png" -resize "${w}x${h}!" "$work/smooth-$name.png"
  differ=$(compare -metric AE "$work/back-$name.png" "$work/blown-$name.png" null: 2>&1 | cut -d' ' -f1)
  ((differ > w * h / 2)) || fail "$name: the card back is the ratio-1 back blown up ($differ pixels differ)"
  rms=$(compare -metric RMSE "$work/back-$name.png" "$work/smooth-$name.png" null: 2>&1 | sed 's/.*(\(.*\))/\1/')
  awk -v e="$rms" 'BEGIN { exit !(e < 0.08) }' || fail "$name: the card back is another picture (RMSE $rms)"
  crop "back-$name" "inner-$name" 4 4 $((w - 8)) $((h - 8))
  [ "$(repeated_rows "inner-$name")" = 0 ] || fail "$name: rows of the card back repeat as in a blow-up"
  convert "$work/inner-$name.png" -rotate 90 "$work/turned-$name.png"
  [ "$(repeated_rows "turned-$name")" = 0 ] || fail "$name: columns of the card back repeat as in a blow-up"

  # An empty place: green and black only, no blurred edges.
  device_place 1,0
  crop "board-$name" "empty-$name" "$x0" "$y0" $((x1 - x0)) $((y1 - y0))
  [ "$(colours "empty-$name" | tr '\n' ' ')" = "000000 008000 " ] \
    || fail "$name: the empty place has colours besides green and black: $(colours "empty-$name" | head -5 | tr '\n' ' ')"

  # A picked pile's frame: whole, right against the picture, and gone again.
  local band picked
  band=$(awk -v r="$ratio" 'BEGIN { printf "%d", int(2 * r + 0.5) }')
  device_place 0,0
  picked() { shot "picked-$name" && [ "$(pixel "picked-$name" $((x0 - 1)) $(((y0 + y1) / 2)))" = FFFF00 ]; }
  scaled_click 288 270
  wait_for 50 picked || fail "$name: no frame round the picked pile"
  for strip in "$((x0 - band)) $((y0 - band)) $((x1 - x0 + 2 * band)) $band" \
               "$((x0 - band)) $y1 $((x1 - x0 + 2 * band)) $band" \
               "$((x0 - band)) $y0 $band $((y1 - y0))" "$x1 $y0 $band $((y1 - y0))"; do
    # shellcheck disable=SC2086
    crop "picked-$name" strip $strip
    [ "$(colours strip | tr '\n' ' ')" = "FFFF00 " ] || fail "$name: the frame is not whole at $strip"
  done
  [ "$(pixel "picked-$name" $(((x0 + x1) / 2)) $((y0 - band - 1)))" = 008000 ] \
    || fail "$name: the frame is wider than $band pixels"
  crop "picked-$name" card-picked "$x0" "$y0" $((x1 - x0)) $((y1 - y0))
  crop "board-$name" card-before "$x0" "$y0" $((x1 - x0)) $((y1 - y0))
  [ "$(compare -metric AE "$work/card-picked.png" "$work/card-before.png" null: 2>&1)" = 0 ] \
    || fail "$name: the frame covers the picture"
  keep_shot "$name-picked"
  scaled_click 600 520 3
  dropped() {
    shot "dropped-$name" && [ "$(compare -metric AE "$work/dropped-$name.png" "$work/board-$name.png" null: 2>&1)" = 0 ]
  }
  wait_for 50 dropped || fail "$name: dropping the pick did not give the board back as it was"

  key alt+F4
  game_ends 50
}

check_ratio 2 2 192 ""
check_ratio 1.5 1.5 144 ""
check_ratio 1.25 1.25 96 1.25
check_ratio 1.75 1.75 96 1.75

# Ratio 2 on a screen too small for the window: its title bar stays on it.
stop_scaled_x
start_scaled_x 1280x1024
set_xft_dpi 192
start_game
frame=$(xprop -id "$win" _NET_FRAME_EXTENTS | sed -n 's/.*= //p')
IFS=', ' read -r _ _ frame_top _ <<<"$frame"
window_top=$(xwininfo -id "$win" | sed -n 's/.*Absolute upper-left Y: *//p')
window_left=$(xwininfo -id "$win" | sed -n 's/.*Absolute upper-left X: *//p')
((window_top - frame_top >= 0 && window_left >= 0)) \
  || fail "the window opened at $window_left,$window_top with its title bar off the screen (frame $frame)"
keep_shot small-screen
final_shot
key alt+F4
game_ends 50
e2e_end
