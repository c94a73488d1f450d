#!/usr/bin/env bash
# Every manual page renders with man-db without a warning; the pages of
# zyurven-tool hold each line that "zyurven-tool --help" prints.
#
# usage: man_pages_test.sh ZYURVEN-TOOL PAGE.gz...
#
# SPDX-License-Identifier: GPL-3.0-or-later
set -u
tool=$1
shift
command -v man >/dev/null || { echo "FAIL: man is not installed"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

squeeze() { tr -s ' \t' ' ' | sed 's/^ //; s/ $//'; }

"$tool" --help >"$work/usage" || fail "zyurven-tool --help exit code"
for page in "$@"; do
  LC_ALL=C.UTF-8 MANWIDTH=100 man --warnings -l "$page" >"$work/page" 2>"$work/warnings"
  [ -s "$work/warnings" ] && fail "$page: $(cat "$work/warnings")"
  grep -qE '^(NAME|ИМЯ)$' "$work/page" || fail "$page: no name section"
  grep -q 'zyurven' "$work/page" || fail "$page: does not name the program"
  case $(basename "$page") in
    zyurven-tool.*)
      squeeze <"$work/page" >"$work/page.squeezed"
      while IFS= read -r line; do
        line=$(squeeze <<<"$line")
        [ -z "$line" ] && continue
        grep -qxF -- "$line" "$work/page.squeezed" || fail "$page lacks the --help line '$line'"
      done <"$work/usage"
      ;;
  esac
done

if [ $failures -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "manual pages: $# rendered without warnings, zyurven-tool's as its --help"
