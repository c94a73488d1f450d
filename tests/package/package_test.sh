#!/usr/bin/env bash
# The Debian package from end to end: cpack builds it from the build folder,
# the menu entry and the AppStream file are validated, lintian finds nothing
# to report, apt-get installs it, the manual pages and the saved games' type
# are found as a player's tools look them up, the installed game is started
# by its command on its own X server (Xvfb and openbox), F1 must open the
# help window (so help.chm was found beside the executable), and the package
# is removed again, leaving the machine as it was.
#
# Two runs at once (two build folders) build and check their packages side by
# side; from installing to removing, one waits for the other (a lock file in
# /run/lock), as both install the same package on the same system.
#
# usage: package_test.sh <build folder> <desktop file> <metainfo file> <output folder>
# Exit 77 (skipped) without root, apt-get or Xvfb, or when zyurven is already
# installed (it is not ours to remove).
#
# SPDX-License-Identifier: GPL-3.0-or-later
set -u
source "$(dirname "$0")/../support/xserver.sh"

build=$1
desktop=$2
metainfo=$3
out=$4

fail() {
  echo "FAIL: $*"
  [ -n "${DISPLAY:-}" ] && import -window root "$out/package-failure.png" 2>/dev/null
  exit 1
}
skip() { echo "skipped: $*"; exit 77; }

# ---- The desktop files, valid offline ----
for tool in desktop-file-validate appstreamcli cpack dpkg-deb lintian man gio; do
  command -v "$tool" >/dev/null || fail "missing: $tool"
done
desktop-file-validate "$desktop" || fail "the menu entry is not valid"
appstreamcli validate --no-net "$metainfo" || fail "the AppStream file is not valid"

[ "$(id -u)" = 0 ] || skip "installing a package needs root"
command -v apt-get >/dev/null || skip "no apt-get"
command -v Xvfb >/dev/null || skip "no Xvfb"
for tool in openbox xdotool xprop import identify flock; do
  command -v "$tool" >/dev/null || fail "missing: $tool"
done
[ -x "${ZYURVEN_X11_ROUND_TRIP:-}" ] || fail "no x11_round_trip in ZYURVEN_X11_ROUND_TRIP"
mkdir -p "$out"

work=$(mktemp -d)
xvfb_pid="" wm_pid="" game_pid="" installed=""
stop() {
  for pid in "$game_pid" "$wm_pid" "$xvfb_pid"; do
    [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  done
  if [ -n "$installed" ]; then
    DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 remove -y zyurven >"$work/remove.log" 2>&1 \
      || { echo "FAIL: apt-get remove zyurven"; cat "$work/remove.log"; }
  fi
  rm -rf "$work"
}
trap stop EXIT


# ---- The package ----
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/pkg" >"$work/cpack.log" 2>&1 \
  || { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$(ls "$work"/pkg/zyurven_*.deb 2>/dev/null | head -n1)
[ -n "$deb" ] || fail "cpack made no zyurven_*.deb"
echo "package: $(basename "$deb")"
dpkg-deb -f "$deb" Package Section Depends Recommends Suggests

# ---- Debian's own checks: no error and no warning (overrides carry their reasons) ----
lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1
status=$?
grep -v '^running with root privileges' "$work/lintian.log"
[ $status = 0 ] || fail "lintian reports errors or warnings"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = zyurven ] || fail "package name"
[ "$(field Section)" = games ] || fail "section"
depends=$(field Depends)
for need in libqt6widgets6 libc6 qt6-qpa-plugins fonts-croscore; do
  grep -q "$need" <<<"$depends" || fail "Depends lacks $need: $depends"
done
recommends=$(field Recommends)
for need in libmspack0 qt6-translations-l10n; do
  grep -q "$need" <<<"$recommends" || fail "Recommends lacks $need: $recommends"
done
# The About box's opener is only suggested: recommended, it brings dozens of packages.
grep -q xdg-utils <<<"$recommends" && fail "Recommends names xdg-utils: $recommends"
[ "$(field Suggests)" = xdg-utils ] || fail "Suggests: $(field Suggests)"

# ---- Installed, with everything in its place ----
# From here to the removal the system's packages are ours alone: another run
# of this test waits for the lock (held until this script ends, the removal
# on the way out included).
lock_dir=/run/lock
[ -d "$lock_dir" ] || lock_dir=/tmp
exec 9>"$lock_dir/zyurven-package-test.lock"
flock -w 500 9 || fail "another run of the package test held the lock for 500 s"
if dpkg-query -W -f='${Status}' zyurven 2>/dev/null | grep -q 'install ok installed'; then
  skip "zyurven is installed already; this test leaves such a machine alone"
fi
# The recommended packages are the build's own dependencies already; none is
# fetched for the test.
DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y --no-install-recommends "$deb" >"$work/install.log" 2>&1 \
  || { cat "$work/install.log"; fail "apt-get install"; }
installed=yes

for file in /usr/lib/zyurven/zyurven /usr/lib/zyurven/help.chm /usr/lib/zyurven/zyurven-helptrial /usr/bin/zyurven-tool \
            /usr/share/applications/org.quorvane.Zyurven.desktop \
            /usr/share/metainfo/org.quorvane.Zyurven.metainfo.xml \
            /usr/share/mime/packages/org.quorvane.Zyurven.xml \
            /usr/share/doc/zyurven/copyright /usr/share/doc/zyurven/changelog.gz; do
  [ -f "$file" ] || fail "not installed: $file"
done
for size in 16 32 48 64 128 256; do
  icon=/usr/share/icons/hicolor/${size}x${size}/apps/zyurven.png
  [ -f "$icon" ] || fail "not installed: $icon"
  [ "$(identify -format '%wx%h' "$icon")" = "${size}x${size}" ] || fail "$icon is not ${size}x${size}"
done
[ "$(readlink -f /usr/games/zyurven)" = /usr/lib/zyurven/zyurven ] || fail "/usr/games/zyurven does not lead to the game"
desktop-file-validate /usr/share/applications/org.quorvane.Zyurven.desktop || fail "installed menu entry"

# Debian puts /usr/games on every login's PATH; the menu entry starts the
# game by its command name.
export PATH="$PATH:/usr/games"
command -v zyurven-tool >/dev/null || fail "zyurven-tool is not on PATH"
zyurven-tool deal 1 >"$work/deal.txt" || fail "zyurven-tool deal 1"
# The manual pages, in English and, for a Russian reader, in Russian.
[ "$(man -w zyurven)" = /usr/share/man/man6/zyurven.6.gz ] || fail "man -w zyurven: $(man -w zyurven 2>&1)"
[ "$(man -w zyurven-tool)" = /usr/share/man/man1/zyurven-tool.1.gz ] || fail "man -w zyurven-tool"
LC_ALL=C.UTF-8 man zyurven 2>&1 | grep -q "two-deck patience" || fail "man zyurven shows no page"
LC_ALL=C.UTF-8 man -L ru zyurven 2>&1 | grep -q "пасьянс «Зюрвень» на две колоды" || fail "man -L ru zyurven"
LC_ALL=C.UTF-8 man zyurven-tool 2>&1 | tr -s ' ' | grep -qF -- "$(zyurven-tool --help | sed -n 2p | tr -s ' ' | sed 's/^ //')" \
  || fail "man zyurven-tool does not list the tool's commands"

# A saved game as a file manager sees it: the type the package brought, with
# the game's icon (the shared-mime-info trigger has rebuilt the database).
head -c 38728 /dev/zero >"$work/game.zvg"
[ "$(gio info -a standard::content-type "$work/game.zvg" | sed -n 's/^  standard::content-type: //p')" \
  = application/x-zyurven-saved-game ] || fail "a .zvg file has no saved-game type: $(gio info "$work/game.zvg" 2>&1)"
gio info -a standard::icon "$work/game.zvg" | grep -q 'standard::icon: zyurven,' || fail "a .zvg file lacks the game's icon"

# The entry's own command (the first Exec line), and the program of each of
# its actions ("Играть с подсказками" starts `zyurven --assist`).
desktop_file=/usr/share/applications/org.quorvane.Zyurven.desktop
exec_line=$(sed -n 's/^Exec=//p' "$desktop_file" | head -n1)
command -v "$exec_line" >/dev/null || fail "the menu entry's command '$exec_line' is not on PATH"
while read -r program _; do
  command -v "$program" >/dev/null || fail "a menu action's program '$program' is not on PATH"
done < <(sed -n 's/^Exec=//p' "$desktop_file")

# ---- X server and window manager ----
start_xserver "$work" || fail "no X server"

# ---- The installed game, started as the menu entry starts it ----
mkdir -p "$work/home/.config" "$work/run"
chmod 700 "$work/run"
(cd "$work/home" && QT_QPA_PLATFORM=xcb HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" \
   XDG_DATA_HOME="$work/home/.local/share" XDG_RUNTIME_DIR="$work/run" exec "$exec_line") >"$work/game.log" 2>&1 &
game_pid=$!
win=$(find_window 200 "Пасьянс")
[ -n "$win" ] || { cat "$work/game.log"; fail "no game window"; }
echo "game window: $(xdotool getwindowname "$win")"

# ---- F1: the rules in the help window, read from help.chm ----
xdotool windowactivate --sync "$win"
handled "$win" || fail "the game did not answer a round trip"
xdotool key F1
help=$(find_window 200 "справка")
[ -n "$help" ] || { cat "$work/game.log"; fail "F1 opened no help window"; }
echo "help window: $(xdotool getwindowname "$help")"
import -window root "$out/package-help.png" 2>/dev/null

# ---- Closed: an unchanged game ends without a question ----
xdotool windowactivate --sync "$win" key alt+F4
wait_for 100 sh -c "! kill -0 $game_pid" || fail "the game did not end"
wait "$game_pid"
status=$?
game_pid=""
[ "$status" = 0 ] || fail "exit code $status"

# ---- Removed: nothing of the package is left ----
DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 remove -y zyurven >"$work/remove.log" 2>&1 \
  || { cat "$work/remove.log"; fail "apt-get remove"; }
installed=""
for file in /usr/lib/zyurven/zyurven /usr/lib/zyurven/zyurven-helptrial /usr/games/zyurven /usr/bin/zyurven-tool \
            /usr/share/man/man6/zyurven.6.gz /usr/share/mime/packages/org.quorvane.Zyurven.xml; do
  [ ! -e "$file" ] || fail "left after removal: $file"
done
[ "$(gio info -a standard::content-type "$work/game.zvg" | sed -n 's/^  standard::content-type: //p')" \
  != application/x-zyurven-saved-game ] || fail "the saved-game type outlived the package"

echo "package: all steps passed"
