#!/usr/bin/env bash
# The source folders depend one way, and only platform/ speaks to the system.
#
# 1. The layers, lowest first: core, platform, resources, persist, ui, help,
#    dialogs, board, assist, app. A source in one of them includes only from its own
#    layer and the layers below it. core/ and platform/ know nothing of each
#    other, nor of anything above; resources/ (the tables of the embedded
#    data and the generators of the version block and the help's picture)
#    reads only core/. help/ (the help file's reader and its window) sits
#    above ui/, whose prompts and window look its window uses, and below
#    dialogs/, whose settings dialog opens a help topic. assist/ (the assist
#    mode) sits on the window and uses the solver too.
#    solver/ stands beside them on core/ (and platform/ for its clock), and
#    tools/ (the command-line tool, the solver's driver, the art generator
#    and the help packer) above everything but the windows.
# 2. core/ and solver/ include no Qt header.
# 3. Outside platform/, no source includes a header of the system itself
#    (POSIX, X11 and xcb, the dynamic loader, fontconfig); tests/ and bench/
#    may, where they exercise the system's side themselves.
# 4. Every folder that holds sources is one of the above (or tests/, bench/),
#    so that a new folder cannot slip past the rules.
set -u
root=${1:?usage: layers_test.sh SOURCE_ROOT}
cd "$root" || exit 2
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

layers=(core solver platform resources persist ui help dialogs board assist app tools)
# What each layer may include besides itself.
declare -A below=(
  [core]=""
  [solver]="core platform"
  [platform]=""
  [resources]="core"
  [persist]="core platform resources"
  [ui]="core platform resources persist"
  [help]="core platform resources persist ui"
  [dialogs]="core platform resources persist ui help"
  [board]="core platform resources persist ui help dialogs"
  [assist]="core solver platform resources persist ui help dialogs board"
  [app]="core solver platform resources persist ui help dialogs board assist"
  [tools]="core solver platform resources persist ui"
)

sources() { # folders...
  find "$@" -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.h.in' \) 2>/dev/null | sort
}

# 1. Includes of the project's own folders ("folder/File.h").
for layer in "${layers[@]}"; do
  allowed=" $layer ${below[$layer]} "
  while IFS= read -r file; do
    while IFS= read -r included; do
      folder=${included%%/*}
      [ "$folder" = "$included" ] && continue  # a file of the same folder
      [[ $allowed == *" $folder "* ]] || fail "$file includes $included: $layer/ may not use $folder/"
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
  done < <(sources "$layer")
done

# 2. The engine and its solver without Qt.
while IFS= read -r line; do
  fail "the engine includes Qt: $line"
done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<Q' $(sources core solver) /dev/null)

# 3. The system's own headers only in platform/.
system='(unistd|fcntl|time|dlfcn|dirent|grp|pwd|poll|termios|pthread|spawn|signal|syslog|elf|link|libgen|glob|fnmatch|semaphore|utime|wait)\.h|(sys|X11|xcb|fontconfig|linux|netinet|arpa)/'
other=$(find . -mindepth 1 -maxdepth 1 -type d ! -name '.*' ! -name 'build*' ! -name platform ! -name tests ! -name bench \
        -printf '%f\n' | sort)
# shellcheck disable=SC2086
while IFS= read -r line; do
  fail "a system header outside platform/: $line"
done < <(grep -nE "^[[:space:]]*#[[:space:]]*include[[:space:]]*<($system)" $(sources $other) /dev/null)

# 4. No folder of sources outside the rules.
while IFS= read -r folder; do
  [[ " ${layers[*]} tests bench " == *" $folder "* ]] && continue
  [ -n "$(sources "$folder")" ] && fail "$folder/ holds sources but is no layer of this check"
done < <(find . -mindepth 1 -maxdepth 1 -type d ! -name '.*' ! -name 'build*' -printf '%f\n' | sort)

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "the layers depend one way"
