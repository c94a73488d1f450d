#!/usr/bin/env bash
# zyurven-tool as a player uses it: exit codes, messages and files.
set -u
tool=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
expect_line() { # output, line
  grep -qxF -- "$2" <<<"$1" || fail "missing line: $2"
}

out=$("$tool" deal 1) || fail "deal 1 exit code"
expect_line "$out" "deal: 1"
expect_line "$out" "inner 0: AC (0,0), 10 cards"
expect_line "$out" "outer 1: 6S (3,5), 1 card"
expect_line "$out" "next from stock: JD (1,10) KH (2,12) QH (2,11) 5C (0,4) 3D (1,2)"
expect_line "$out" "counts (outer 0-3, inner 0-3): 1 1 1 1 10 10 10 10"

# Play, save, show: the file holds what was played.
out=$("$tool" play --save "$work/game.zvg" "new 1; move 0,3 3,0; stock") || fail "play --save exit code"
[ "$(stat -c %s "$work/game.zvg")" = 38728 ] || fail "saved file size"
[ "$(od -An -tx1 -N12 "$work/game.zvg" | tr -s ' ')" = " 03 00 00 00 04 00 00 00 01 00 00 00" ] || fail "first slot bytes"
shown=$("$tool" show "$work/game.zvg") || fail "show exit code"
expect_line "$shown" "storage: AS (3,0), 1 card"
expect_line "$shown" "stock: 55 cards"
expect_line "$shown" "undo: unavailable"
# A loaded game plays on: the script reads from a file and from stdin.
printf 'undo\nmove 4,0 1,0 # refused\n' >"$work/script.txt"
out=$("$tool" play --load "$work/game.zvg" -f "$work/script.txt") || fail "play -f exit code"
expect_line "$out" "reserve 0: JD (1,10), 1 card"
out=$(echo "stock" | "$tool" play --load "$work/game.zvg" -) || fail "play - exit code"
expect_line "$out" "stock: 50 cards"

# The passes run out with the game's own message.
script="new 1"; for _ in $(seq 138); do script="$script;stock"; done
out=$("$tool" play "$script")
expect_line "$out" "message: Игра окончена: К сожалению, все попытки исчерпаны."

# Bad files: the game's error text on stderr, exit code 1.
head -c 38727 "$work/game.zvg" >"$work/short.zvg"
err=$("$tool" show "$work/short.zvg" 2>&1 >/dev/null); rc=$?
[ $rc = 1 ] || fail "short file exit code $rc"
[ "$err" = "Stream read error." ] || fail "short file text: $err"
err=$("$tool" show "$work/none.zvg" 2>&1 >/dev/null); rc=$?
[ $rc = 1 ] || fail "missing file exit code $rc"
[ "$err" = "Cannot open file \"$work/none.zvg\". No such file or directory." ] || fail "missing file text: $err"
err=$("$tool" play --load "$work/short.zvg" "stock" 2>&1 >/dev/null); rc=$?
[ $rc = 1 ] || fail "play --load short file exit code $rc"
# A save past the file-size limit (16 KiB here) is a write error, as in the
# game, not the end of the process by a signal; the earlier file stays whole.
cp "$work/game.zvg" "$work/limited.zvg"
err=$(ulimit -f 16; "$tool" play --save "$work/limited.zvg" "new 2" 2>&1 >/dev/null); rc=$?
[ $rc = 1 ] || fail "save past the file-size limit exit code $rc"
[ "$err" = "Stream write error." ] || fail "save past the file-size limit text: $err"
cmp -s "$work/game.zvg" "$work/limited.zvg" || fail "save past the file-size limit changed the old file"

# Bad scripts and arguments: exit code 2, the line named.
err=$("$tool" play $'new 1\nstock\nfly' 2>&1 >/dev/null); rc=$?
[ $rc = 2 ] || fail "bad action exit code $rc"
grep -q "line 3: unknown action \"fly\"" <<<"$err" || fail "bad action text: $err"
for args in "" "deal" "deal x" "show" "play" "frobnicate" "play --save"; do
  # shellcheck disable=SC2086
  "$tool" $args >/dev/null 2>&1; rc=$?
  [ $rc = 2 ] || fail "'$args' exit code $rc"
done

if [ $failures -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "all command-line checks passed"
