#!/usr/bin/env bash
# F1 on help files whose page once froze the game: pages that pass every
# check of a page and then keep Qt's rich text busy for seconds to minutes
# (2,100 pictures of 1 x 4096 pixels without a size; one style rule of 21,000
# selectors over 10,000 paragraphs; 11,000 pictures in one paragraph; 1,200
# descendant selectors, in style sheets the page links, over 800 elements in
# 60 nested spans), and on the game's own help file. After F1 the help
# window must come up, and while the page is tried and after, the board must
# answer every click: a pick shows its yellow frame, a second click takes it
# away. The screen is read after each click until the answer shows; reading
# it takes its own time (most of a second on a busy machine), so a hold is
# seen as a reading that started after the click and missed the answer. No
# such reading may start more than $held_allowed ms after its click.
#
# usage: help_pages.sh <zyurven executable> <output folder> <zyurven-chmpack>
# Exit 77 (skipped) when there is no Xvfb.
#
# SPDX-License-Identifier: GPL-3.0-or-later
source "$(dirname "$0")/lib.sh"
e2e_begin help_pages "$1" "$2"
chmpack=${3:?usage: help_pages.sh GAME OUTPUT_FOLDER ZYURVEN_CHMPACK}
held_allowed=1000

built=$(dirname "$game")
[ -x "$built/zyurven-helptrial" ] || fail "no zyurven-helptrial beside the game"
[ -f "$built/help.chm" ] || fail "no help.chm beside the game"

# The game and its trial program in a folder of their own, where each help
# file is put in turn (the game reads help.chm beside its executable).
mkdir -p "$work/app" "$work/pages"
cp "$game" "$built/zyurven-helptrial" "$work/app/"
game=$work/app/zyurven

# ---- The pages, each packed into a help file of its own ----
repeat() { # TEXT COUNT: the text COUNT times, on one line
  local i
  for ((i = 0; i < $2; i++)); do printf '%s' "$1"; done
}
page() { # NAME: the help file $work/pages/NAME.chm of the files in $work/pages/NAME/
  # shellcheck disable=SC2046
  "$chmpack" --out "$work/pages/$1.chm" --root "$work/pages/$1" --language 0x419 --title e2e-help \
    --default-topic page.htm --context 1001=page.htm $(cd "$work/pages/$1" && ls) >>"$work/pack.log" 2>&1 \
    || fail "zyurven-chmpack: $(tail -n 3 "$work/pack.log")"
}
for name in tall-pictures selectors pictures-in-a-line descendants; do
  mkdir -p "$work/pages/$name"
  convert -size 1x4096 xc:darkgreen "png:$work/pages/$name/a"
  convert -size 16x16 xc:darkgreen "png:$work/pages/$name/b"
done
repeat '<img src=a><br>' 2100 >"$work/pages/tall-pictures/page.htm"
{ printf '<style>'; repeat 'p,' 21000; printf 'p{color:red}</style>'; repeat '<p>x</p>' 10000; } \
  >"$work/pages/selectors/page.htm"
{ printf '<p>'; repeat '<img src=b>' 11000; printf '</p>'; } >"$work/pages/pictures-in-a-line/page.htm"
for ((sheet = 0; sheet < 3; sheet++)); do # 400 selectors "span span … b" of 1 to 60 levels in each
  for ((i = sheet * 400; i < (sheet + 1) * 400; i++)); do
    ((i > sheet * 400)) && printf ','
    repeat 'span ' $((i % 60 + 1))
    printf 'b'
  done >"$work/pages/descendants/d$sheet.css"
  printf '{color:red}' >>"$work/pages/descendants/d$sheet.css"
done
{
  printf '<html><head>'
  printf '<link rel=stylesheet type=text/css href=d%d.css>' 0 1 2
  printf '</head><body>'
  repeat '<span>' 60; repeat '<b>x</b>' 800; repeat '</span>' 60
  printf '</body></html>'
} >"$work/pages/descendants/page.htm"
for name in tall-pictures selectors pictures-in-a-line descendants; do page "$name"; done
cp "$built/help.chm" "$work/pages/own-help.chm"

# ---- Measuring ----
# Pixel X,Y ($2, $3) of window $1 as RRGGBB, read from the screen.
window_pixel() {
  import -window "$1" -crop "1x1+$2+$3" -depth 8 txt:- 2>/dev/null \
    | sed -n '2s/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | tr a-f A-F
}
now_ms() { local t=$EPOCHREALTIME; echo $((10#${t//[.,]/} / 1000)); }
# The trial of a page is still running.
trying() { pgrep -P "$game_pid" -f zyurven-helptrial >/dev/null; }

# Clicks inner pile 0 and waits for its frame's left edge to turn COLOUR.
# Sets `answered` to the milliseconds from the click to the end of the
# reading of the screen that showed the answer, and `unanswered` to those
# from the click to the start of the last reading that did not: the game
# answered between the two.
click_until() {
  local colour=$1 started polled seen
  started=$(now_ms)
  xdotool mousemove --window "$win" 290 $((270 + menu)) mousedown 1 mouseup 1
  seen="" unanswered=0
  for ((poll = 0; poll < 600; poll++)); do
    polled=$(now_ms)
    pixel=$(window_pixel "$win" 252 $((270 + menu)))
    readings=$((readings + 1)) reading_time=$((reading_time + $(now_ms) - polled))
    [ "$pixel" = "$colour" ] && { seen=$(now_ms); break; }
    unanswered=$((polled - started))
    sleep 0.02
  done
  [ -n "$seen" ] || fail "$name: the board did not answer a click within a minute"
  answered=$((seen - started))
}

# F1 with help file $1 beside the game; clicks the board until the trial has
# ended and a few clicks more, and checks the slowest answer.
measure() {
  name=$1
  cp "$work/pages/$name.chm" "$work/app/help.chm"
  start_game
  key F1
  help=$(find_window 100 'e2e-help|справка') || fail "$name: no help window within 10 s after F1"
  # The game in front of its help window, so that the board shows whole.
  xdotool windowactivate "$win"
  wait_for 100 active_is_game || fail "$name: the game did not come in front of its help window"
  local slowest=0 surely=0 clicks=0 after=0 colour
  readings=0 reading_time=0
  while ((after < 4)); do
    for colour in FFFF00 008000; do
      click_until "$colour"
      ((answered > slowest)) && slowest=$answered
      ((unanswered > surely)) && surely=$unanswered
      clicks=$((clicks + 1))
    done
    trying || after=$((after + 1))
    ((clicks < 200)) || fail "$name: the trial of the page never ended"
  done
  # What the help window shows in the end (the error text for the pages
  # that failed their trial), kept as NAME-PAGE.png.
  xdotool windowactivate "$help"
  help_drawn() { [ "$(xdotool getactivewindow)" = "$help" ] && [ "$(window_pixel "$help" 6 300)" != 000000 ]; }
  wait_for 100 help_drawn || fail "$name: the help window did not come in front"
  import -window "$help" "$out/$e2e_name-$name.png" 2>/dev/null
  echo "$name: $clicks clicks; held longest: more than $surely ms (a reading that missed the answer)," \
    "at most $slowest ms (a reading that saw it); a reading takes $((reading_time / readings)) ms"
  ((surely <= held_allowed)) || fail "$name: a click waited more than $surely ms for the board's answer"
  key alt+F4
  game_ends 100
}

start_x
for name in own-help tall-pictures selectors pictures-in-a-line descendants; do
  measure "$name"
done
e2e_end
