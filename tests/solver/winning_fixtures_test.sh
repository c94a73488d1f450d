#!/usr/bin/env bash
# The kept winning lines (tests/fixtures/winning-deal-N.txt) played by
# zyurven-tool: after the line every card lies on a foundation and nothing has
# been announced; one click more shows the win, exactly once.
set -u
tool=$1
fixtures=$2
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
expect_line() { # output, line, fixture
  grep -qxF -- "$2" <<<"$1" || fail "$3: missing line: $2"
}

win="message: Игра окончена: Вы успешно разложили пасьянс!"
shopt -s nullglob
files=("$fixtures"/winning-deal-*.txt)
[ ${#files[@]} -gt 0 ] || fail "no fixtures in $fixtures"

for fixture in "${files[@]}"; do
  before=$failures
  name=$(basename "$fixture")
  deal=${name#winning-deal-}; deal=${deal%.txt}
  # The line starts the deal its name gives and keeps to one action a line.
  first=$(grep -v '^[[:space:]]*#' "$fixture" | grep -v '^[[:space:]]*$' | head -n 1)
  [ "$first" = "new $deal" ] || fail "$name: first action is \"$first\", not \"new $deal\""
  actions=$(grep -cEx 'stock|move [0-9],[0-9] [0-9],[0-9]' "$fixture")
  others=$(grep -vE '^(#.*|stock|move [0-9],[0-9] [0-9],[0-9]|new [0-9]+)?$' "$fixture" | head -n 1)
  [ -z "$others" ] || fail "$name: unexpected line: $others"
  [ "$actions" -lt 400 ] || fail "$name: $actions actions"

  out=$("$tool" play -f "$fixture") || fail "$name: zyurven-tool exit code"
  if grep -q '^message: ' <<<"$out"; then
    fail "$name: a message during the line: $(grep '^message: ' <<<"$out" | head -n 1)"
  fi
  expect_line "$out" "deal: $deal" "$name"
  expect_line "$out" "stock: 0 cards" "$name"
  for pile in "reserve 0" "reserve 1" "reserve 2" "reserve 3" "reserve 4" storage \
              "inner 0" "inner 1" "inner 2" "inner 3" "outer 0" "outer 1" "outer 2" "outer 3"; do
    expect_line "$out" "$pile: empty" "$name"
  done
  for f in 0 1 2 3; do
    grep -qE "^foundation $f: A[CDHS] \([0-3],0\), 26 cards$" <<<"$out" ||
      fail "$name: foundation $f does not end in an Ace with 26 cards"
  done

  # One click more: the win, once, and a new random deal with its first row.
  out=$({ cat "$fixture"; echo; echo stock; } | "$tool" play -) || fail "$name: zyurven-tool exit code (extra click)"
  wins=$(grep -cxF -- "$win" <<<"$out")
  [ "$wins" = 1 ] || fail "$name: $wins win messages after the extra click"
  [ "$(grep -c '^message: ' <<<"$out")" = 1 ] || fail "$name: other messages after the extra click"
  expect_line "$out" "stock: 55 cards" "$name"
  [ $failures = "$before" ] && echo "$name: $actions actions, won"
done

[ $failures = 0 ] || { echo "$failures failure(s)"; exit 1; }
