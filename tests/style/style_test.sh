#!/usr/bin/env bash
# The house style: every source is laid out as .clang-format says, and its
# names and code pass .clang-tidy's checks (names, bugprone, performance).
#
# usage: style_test.sh SOURCE_ROOT BUILD_DIR
# BUILD_DIR holds compile_commands.json: clang-tidy reads each file with the
# flags it is built with, less -Werror (the compiler's own warnings are the
# build's business; this test looks at what clang-tidy checks).
set -u
root=${1:?usage: style_test.sh SOURCE_ROOT BUILD_DIR}
build=${2:?usage: style_test.sh SOURCE_ROOT BUILD_DIR}
cd "$root" || exit 2
failures=0

# Our sources: the folders of the program, its tools, tests and benchmarks
# (not the build folders, not the fuzzers' kept inputs).
mapfile -t sources < <(find core platform persist ui help dialogs board assist app resources solver tools tests bench \
  -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.h.in' \) ! -path 'tests/fuzz/corpus/*' | sort)

# 1. Layout.
if ! clang-format --dry-run --Werror --style=file "${sources[@]}"; then
  echo "FAIL: clang-format would change the files above (run clang-format -i on them)"
  failures=$((failures + 1))
fi

# 2. Names and the bugprone and performance checks, in every source the build
# compiles (headers through them).
mapfile -t compiled < <(python3 - "$build/compile_commands.json" "$root" <<'PY'
import json, os, sys
commands, root = sys.argv[1], os.path.realpath(sys.argv[2]) + os.sep
for f in sorted({os.path.realpath(c["file"]) for c in json.load(open(commands))}):
    if f.startswith(root) and "_autogen" not in f and not os.path.relpath(f, root).startswith("build"):
        print(f)
PY
)
if [ "${#compiled[@]}" -eq 0 ]; then
  echo "FAIL: no compiled sources listed in $build/compile_commands.json"
  exit 1
fi
header_filter="^$(realpath "$root")/(core|platform|persist|ui|help|dialogs|board|assist|app|solver|tools|tests|bench)/"
found=$(printf '%s\n' "${compiled[@]}" |
  xargs -P"$(nproc)" -n8 clang-tidy -p "$build" --quiet --extra-arg=-Wno-error --header-filter="$header_filter" 2>/dev/null |
  grep -E '(warning|error):' | sort -u)
if [ -n "$found" ]; then
  echo "$found"
  echo "FAIL: clang-tidy found the above"
  failures=$((failures + 1))
fi

if [ "$failures" -ne 0 ]; then
  exit 1
fi
echo "${#sources[@]} sources laid out as .clang-format says; ${#compiled[@]} compiled sources clean under .clang-tidy"
