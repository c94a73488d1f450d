#!/usr/bin/env bash
# The built help.chm as any reader sees it: chmls (Free Pascal's reader, not
# ours) looks up context numbers 1001 and 1002 in the file's context map and
# extracts exactly the topics they name, and the title is in Windows-1251.
# Then the file is packed again in two other folders, from copies of the
# pages and a newly drawn board picture: both copies equal the build's file
# byte for byte.
#
# usage: help_file_test.sh HELP.chm CHMLS PACKER PICTURE SOURCE... -- PACK-ARGUMENT...
#
# SPDX-License-Identifier: GPL-3.0-or-later
set -u
help=$1 chmls=$2 packer=$3 picture=$4
shift 4
sources=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do sources+=("$1"); shift; done
shift
pack_args=("$@")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

extract() { # archive path, output file
  "$chmls" extract "$help" "$1" "$2" >/dev/null 2>&1 && [ -f "$2" ]
}

# ---- The context map, read with chmls ----
extract '/#IVB' "$work/ivb" || fail "chmls cannot extract /#IVB"
extract '/#STRINGS' "$work/strings" || fail "chmls cannot extract /#STRINGS"
# "/#IVB": a length, then pairs of context number and offset into "/#STRINGS".
topic_of() {
  local words offset
  words=($(od -An -tu4 -v "$work/ivb"))
  for ((i = 1; i + 1 < ${#words[@]}; i += 2)); do
    if [ "${words[i]}" = "$1" ]; then
      offset=${words[i + 1]}
      tail -c +$((offset + 1)) "$work/strings" | tr '\0' '\n' | head -n1
      return
    fi
  done
}
for entry in 1001:rules.htm 1002:settings.htm; do
  number=${entry%%:*} page=${entry#*:}
  topic=$(topic_of "$number")
  [ "$topic" = "/$page" ] || fail "context $number names '$topic', not '/$page'"
  extract "$topic" "$work/topic-$number" || { fail "chmls cannot extract '$topic' of context $number"; continue; }
  for source in "${sources[@]}"; do
    if [ "$(basename "$source")" = "$page" ]; then
      cmp -s "$source" "$work/topic-$number" || fail "context $number: '$topic' differs from $source"
    fi
  done
done
if grep -q "$(dirname "$help")" "$help" || grep -qa "$(dirname "$(dirname "$help")")" "$help"; then
  fail "the build folder is written into the help file"
fi

# ---- The title, in the code page of Russian ----
expected_title=""
for ((i = 0; i < ${#pack_args[@]}; i++)); do
  [ "${pack_args[i]}" = --title ] && expected_title=${pack_args[i + 1]}
done
"$chmls" printsystem "$help" >"$work/system.txt" 2>&1 || fail "chmls printsystem"
title=$(tr -d '\0' <"$work/system.txt" | sed -n 's/^(3)  Title from \[options\] *://p' | sed 's/ $//' | iconv -f WINDOWS-1251 -t UTF-8)
[ "$title" = "$expected_title" ] || fail "title '$title', expected '$expected_title'"

# ---- Packed again elsewhere: the same bytes ----
for folder in "$work/a" "$work/another folder/deeper"; do
  mkdir -p "$folder/stage/img"
  cp "${sources[@]}" "$folder/stage/" || fail "copying the pages"
  (cd "$folder" && "$picture" stage/img/board.png) || fail "drawing the board picture in $folder"
  (cd "$folder" && "$packer" --out "$folder/help.chm" --root stage "${pack_args[@]}") || fail "packing in $folder"
  cmp "$help" "$folder/help.chm" || fail "the help file packed in '$folder' differs from the build's"
done

if [ $failures -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "help.chm: contexts 1001 and 1002 found by chmls, title in Windows-1251, same bytes from other folders"
