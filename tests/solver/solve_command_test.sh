#!/usr/bin/env bash
# zyurven-tool solve and hint as a player uses them: the verdict line, the
# winning script played by zyurven-tool play to the win, hints from saved
# games, and what happens with bad arguments and bad files.
set -u
tool=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
expect_line() { # output, line, what
  grep -qxF -- "$2" <<<"$1" || fail "$3: missing line: $2"
}
win="message: Игра окончена: Вы успешно разложили пасьянс!"

# Plays the script after the verdict line, then one click more: the table is
# won after the script and the click announces it.
expect_win() { # solve output, what, extra play arguments...
  local out=$1 what=$2
  shift 2
  [ "$(head -n 1 <<<"$out")" = "verdict: winnable" ] || fail "$what: first line: $(head -n 1 <<<"$out")"
  local played
  played=$(tail -n +2 <<<"$out" | "$tool" play "$@" -) || fail "$what: play exit code"
  grep -q '^message: ' <<<"$played" && fail "$what: a message during the line"
  expect_line "$played" "stock: 0 cards" "$what"
  for f in 0 1 2 3; do
    grep -qE "^foundation $f: A[CDHS] \([0-3],0\), 26 cards$" <<<"$played" || fail "$what: foundation $f not full"
  done
  played=$({ tail -n +2 <<<"$out"; echo stock; } | "$tool" play "$@" -)
  [ "$(grep -c '^message: ' <<<"$played")" = 1 ] && expect_line "$played" "$win" "$what: the click after the line"
}

# A deal.
out=$("$tool" solve 22 --seconds 5) || fail "solve 22 exit code"
expect_win "$out" "solve 22"
expect_line "$out" "new 22" "solve 22"

# A saved game in the middle of play: solve, and a hint that is the first
# action of the same line.
"$tool" play --save "$work/mid.zvg" "new 22; stock; stock; stock" >/dev/null || fail "saving mid.zvg"
out=$("$tool" solve --load "$work/mid.zvg" --seconds 5) || fail "solve --load exit code"
expect_win "$out" "solve --load" --load "$work/mid.zvg"
grep -q '^new ' <<<"$out" && fail "solve --load: the script starts a new game"
first=$(tail -n +2 <<<"$out" | grep -vE '^(#|$)' | head -n 1)
hint=$("$tool" hint --load "$work/mid.zvg" --seconds 5) || fail "hint exit code"
[ "$hint" = "verdict: winnable
hint: $first" ] || fail "hint: $hint (the line starts with $first)"

# Every card on the foundations: nothing left to do but click.
"$tool" solve 22 --seconds 5 | tail -n +2 | "$tool" play --save "$work/won.zvg" - >/dev/null
hint=$("$tool" hint --load "$work/won.zvg" --seconds 1)
expect_line "$hint" "verdict: winnable" "hint on a won game"
grep -q '^hint: none needed' <<<"$hint" || fail "hint on a won game: $hint"

# The passes used up with cards left in the stock: proved lost at once.
script="new 1"; for _ in $(seq 138); do script="$script;stock"; done
"$tool" play --save "$work/lost.zvg" "$script" >/dev/null
out=$("$tool" solve --load "$work/lost.zvg" --seconds 1)
[ "$(head -n 1 <<<"$out")" = "verdict: not winnable" ] || fail "lost game: $out"
hint=$("$tool" hint --load "$work/lost.zvg" --seconds 1)
expect_line "$hint" "hint: none: the game cannot be won from here" "hint on a lost game"

# Too little time: undecided, and said why.
out=$("$tool" solve 4 --seconds 0.001) || fail "undecided exit code"
[ "$out" = "verdict: undecided
# the budget ran out" ] || fail "undecided: $out"
"$tool" play --save "$work/four.zvg" "new 4; stock" >/dev/null
hint=$("$tool" hint --load "$work/four.zvg" --seconds 0.001)
[ "$hint" = "verdict: undecided
hint: none found (the budget ran out)" ] || fail "undecided hint: $hint"

# A file holding a third copy of a card is refused as the game refuses it.
"$tool" play --save "$work/odd.zvg" "new 1" >/dev/null
printf '\001' | dd of="$work/odd.zvg" bs=1 seek=$((37472 + 12 * 70 + 8)) conv=notrunc status=none
for command in solve hint; do
  out=$("$tool" $command --load "$work/odd.zvg" --seconds 1 2>&1); rc=$?
  [ $rc = 1 ] || fail "$command, third copy: exit code $rc"
  grep -q "не является сохранённой игрой" <<<"$out" || fail "$command, third copy: $out"
done

# Bad files and arguments.
err=$("$tool" solve --load "$work/none.zvg" 2>&1 >/dev/null); rc=$?
[ $rc = 1 ] || fail "missing file exit code $rc"
[ "$err" = "Cannot open file \"$work/none.zvg\". No such file or directory." ] || fail "missing file text: $err"
for args in "solve" "solve x" "solve 1 2" "solve 1 --load $work/mid.zvg" "solve 1 --seconds" "solve 1 --seconds 0" \
            "solve 1 --seconds -1" "solve 1 --seconds nan" "solve 1 --frobnicate" "hint" "hint 22" \
            "hint --load"; do
  # shellcheck disable=SC2086
  "$tool" $args >/dev/null 2>&1; rc=$?
  [ $rc = 2 ] || fail "'$args' exit code $rc"
done
"$tool" --help | grep -q "zyurven-tool hint --load FILE.zvg" || fail "--help does not name hint"

if [ $failures -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "all solve and hint checks passed"
