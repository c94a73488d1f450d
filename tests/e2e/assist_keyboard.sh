#!/usr/bin/env bash
# Keyboard play and the accessible tree of the assist mode, read through the
# accessibility bus (AT-SPI) as a screen reader reads it: `zyurven --assist`
# on deal 22 names the stock and the 18 piles by what lies there, its status
# line reads as text; the arrow keys move the focus frame and the accessible
# focus with it, Space and Enter click the framed place, and the names follow
# the cards; Esc still minimises at once. Without --assist the arrow keys
# draw nothing.
#
# The test runs a session bus of its own and the accessibility bus on it,
# and stops both (with everything they started) when it ends.
#
# usage: assist_keyboard.sh <path of the zyurven executable> <output folder>
# Exit 77 (skipped) when there is no Xvfb, no dbus-daemon, no accessibility
# bus or no python3-pyatspi.
#
# SPDX-License-Identifier: GPL-3.0-or-later
source "$(dirname "$0")/lib.sh"
e2e_begin assist_keyboard "$@"
here=$(cd "$(dirname "$0")" && pwd)
launcher=/usr/libexec/at-spi-bus-launcher
command -v dbus-daemon >/dev/null || { echo "dbus-daemon is missing: skipped"; exit 77; }
[ -x "$launcher" ] || { echo "at-spi-bus-launcher is missing: skipped"; exit 77; }
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "python3-pyatspi is missing: skipped"; exit 77; }

# The accessibility bus and what it starts (its own bus daemon, the
# registry) run in a process group of their own, ended as a whole; the
# session bus is one process (lib.sh's stop ends it).
launcher_group=""
stop_buses() {
  [ -n "$launcher_group" ] && kill -TERM -- "-$launcher_group" 2>/dev/null
  e2e_stop
}
trap stop_buses EXIT

state_is() { xprop -id "$win" WM_STATE | grep -q "window state: $1"; }

# The places in the order the arrow keys go through them (Right: the next).
order=("колода" "резервная стопка 1" "резервная стопка 2" "резервная стопка 3" "резервная стопка 4"
  "резервная стопка 5" "склад" "внешняя стопка 1" "дом 1" "дом 2" "внутренняя стопка 1" "внешняя стопка 4"
  "внутренняя стопка 4" "внутренняя стопка 2" "внешняя стопка 2" "внутренняя стопка 3" "дом 4" "дом 3"
  "внешняя стопка 3")

# The accessible tree as accessible_tree.py prints it, into $work/tree.txt.
read_tree() { timeout 60 /usr/bin/python3 "$here/accessible_tree.py" "$game_pid" >"$work/tree.txt" 2>>"$work/atspi.log"; }
# The name of the place titled $1 ("дом 1"), as last read.
name_of() { awk -F'\t' -v t="$1" '$1 == "place" && index($2, t ": ") == 1 { print $2 }' "$work/tree.txt"; }
status_text() { awk -F'\t' '$1 == "status" { print $2 }' "$work/tree.txt"; }
focused() { awk -F'\t' '$1 == "place" && $3 == 1 { print $2 }' "$work/tree.txt"; }
# The tree has all 19 places.
tree_whole() { read_tree && [ "$(grep -c '^place' "$work/tree.txt")" = 19 ]; }
# The place titled $1 has the name $2 / no longer the name $2 / the focus.
named() { read_tree && [ "$(name_of "$1")" = "$2" ]; }
renamed() { read_tree && [ -n "$(name_of "$1")" ] && [ "$(name_of "$1")" != "$2" ]; }
has_focus() { read_tree && [[ "$(focused)" == "$1: "* ]]; }
# The top card of a place's name: "дама пик" of "резервная стопка 2: дама пик, 7 карт".
top_card() { sed -n 's/^[^:]*: \(.*\), [0-9]* карт.*$/\1/p' <<<"$1"; }
# The focus frame's colour on the left band of the place titled $1 in shot $2.
framed() {
  local i
  for i in "${!order[@]}"; do [ "${order[$i]}" = "$1" ] && break; done
  local hit=("stock" "4,0" "4,1" "4,2" "4,3" "4,4" "3,0" "2,0" "1,0" "1,1" "0,0" "2,3" "0,3" "0,1" "2,1" "0,2" "1,3" "1,2" "2,2")
  place "${hit[$i]}"
  [ "$(pixel "$2" $((place_left - 5)) $((place_top + menu + 48)) | tr A-F a-f)" = ff00ff ]
}
# Moves the frame with Right from place index $1 to $2.
rights() {
  local steps=$((($2 - $1 + 19) % 19)) keys=() i
  for ((i = 0; i < steps; i++)); do keys+=(Right); done
  ((steps > 0)) && key "${keys[@]}"
}

start_x
bus=$(dbus-daemon --session --fork --print-pid=1 --print-address=1 --address="unix:path=$work/bus") ||
  fail "no session bus"
extra_pids+=("$(sed -n 2p <<<"$bus")")
export DBUS_SESSION_BUS_ADDRESS
DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p <<<"$bus")
HOME="$work/home" XDG_RUNTIME_DIR="$work/run" setsid "$launcher" --launch-immediately >>"$work/atspi.log" 2>&1 &
launcher_group=$!
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

# ---- Without --assist: the arrow keys and Space draw and do nothing ----
start_game
deal_by_number 22
shot plain-before
key Right Down space Return
shot plain-after
same_area plain-before plain-after 0 0 692 546 || fail "the keys changed the described board"
kill "$game_pid"; wait "$game_pid" 2>/dev/null; game_pid=""

# ---- The assist mode: the tree names the places ----
game_args=(--assist)
start_game
deal_by_number 22
wait_for 300 tree_whole || fail "the accessible tree has not the 19 places: $(cat "$work/tree.txt")"
cp "$work/tree.txt" "$out/$e2e_name-tree.txt"
for title in "${order[@]}"; do
  [ -n "$(name_of "$title")" ] || fail "no place named '$title'"
done
status=$(status_text)
[[ "$status" == "Расклад #22 · в колоде "* ]] || fail "the status line reads '$status'"
stock_cards=$(sed -n 's/^.* в колоде \([0-9]*\) карт.*$/\1/p' <<<"$status")
[ "$(name_of "колода")" = "колода: $stock_cards карт" ] || fail "the stock is named '$(name_of "колода")', the status line says $stock_cards"
for home in 1 2 3 4; do
  [ "$(name_of "дом $home")" = "дом $home: пусто" ] || fail "foundation $home is named '$(name_of "дом $home")'"
done
grep -q $'\t1$' "$work/tree.txt" && fail "a place has the focus before any arrow key"

# ---- Keyboard play: the first arrow key frames the stock ----
key Right
shot framed-stock
framed "колода" framed-stock || fail "no focus frame on the stock"
wait_for 100 has_focus "колода" || fail "the accessible focus is not on the stock: '$(focused)'"

# Space deals a row from the stock: the stock's name and the reserve's change.
stock_before=$(name_of "колода")
reserve_before=$(name_of "резервная стопка 4")
key space
wait_for 100 renamed "колода" "$stock_before" || fail "the stock's name stayed '$stock_before'"
wait_for 100 renamed "резервная стопка 4" "$reserve_before" || fail "the reserve's name stayed '$reserve_before'"

# The winning line's first move: reserve pile 4 onto foundation 1, picked
# with Space and put with Enter.
rights 0 4
shot framed-reserve
framed "резервная стопка 4" framed-reserve || fail "no focus frame on reserve pile 4"
framed "колода" framed-reserve && fail "the focus frame stayed on the stock"
wait_for 100 has_focus "резервная стопка 4" || fail "the accessible focus is not on reserve pile 4: '$(focused)'"
read_tree
source_name=$(name_of "резервная стопка 4")
card=$(top_card "$source_name")
[ -n "$card" ] || fail "reserve pile 4 shows no card: '$source_name'"
key space
rights 4 8
wait_for 100 has_focus "дом 1" || fail "the accessible focus is not on foundation 1: '$(focused)'"
key Return
wait_for 100 named "дом 1" "дом 1: $card, 1 карта" || fail "foundation 1 is named '$(name_of "дом 1")', not with $card"
renamed "резервная стопка 4" "$source_name" || fail "reserve pile 4 is still named '$source_name'"
final_shot

# Esc still minimises at once.
key Escape
wait_for 50 state_is Iconic || fail "Esc did not minimise the game"

e2e_end
