#!/usr/bin/env bash
# The type of saved games, as a file manager looks it up: the MIME database
# is built from our type file in a folder of its own, and GIO (what GNOME's
# file manager and Qt's and GTK's file dialogs use) names a *.zvg file by our
# type and icon; the database carries the Russian name.
#
# usage: mime_type_test.sh TYPE-FILE.xml
#
# SPDX-License-Identifier: GPL-3.0-or-later
set -u
type_file=$1
for tool in update-mime-database gio; do
  command -v "$tool" >/dev/null || { echo "FAIL: missing: $tool"; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

mkdir -p "$work/share/mime/packages" "$work/games"
cp "$type_file" "$work/share/mime/packages/org.quorvane.Zyurven.xml"
update-mime-database "$work/share/mime" || fail "update-mime-database refuses the type file"
head -c 38728 /dev/zero >"$work/games/партия.zvg"
head -c 38728 /dev/zero >"$work/games/ANOTHER.ZVG"

lookup() { # file, attribute
  XDG_DATA_DIRS="$work/share:/usr/share" XDG_DATA_HOME="$work/none" \
    gio info -a "$2" "$1" | sed -n "s/^  $2: //p"
}
for file in "$work/games/партия.zvg" "$work/games/ANOTHER.ZVG"; do
  [ "$(lookup "$file" standard::content-type)" = application/x-zyurven-saved-game ] \
    || fail "$(basename "$file") is $(lookup "$file" standard::content-type)"
  [ "$(lookup "$file" standard::icon | cut -d, -f1)" = zyurven ] \
    || fail "$(basename "$file") has the icon $(lookup "$file" standard::icon)"
done
grep -qF '<comment xml:lang="ru">Сохранённая игра пасьянса «Зюрвень»</comment>' \
  "$work/share/mime/application/x-zyurven-saved-game.xml" || fail "no Russian name in the database"

if [ $failures -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "saved games: application/x-zyurven-saved-game with the game's icon"
