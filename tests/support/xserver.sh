# An X server of our own for tests and benchmarks: Xvfb with the openbox
# window manager. Sourced, never run.
#
#   source .../tests/support/xserver.sh
#   start_xserver "$work" || fail "..."   # sets DISPLAY, xvfb_pid, wm_pid
#   ... kill "$wm_pid" "$xvfb_pid" when done
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Polls a command for up to $1 tenths of a second.
wait_for() {
  local tenths=$1 i; shift
  for ((i = 0; i < tenths; i++)); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

# Prints the first visible window whose name matches $2, waiting up to $1
# tenths of a second for it. xdotool's own --sync search ends with an X error
# (BadWindow) when any window on the screen goes away while it looks, so each
# try is a search of its own and a failed try is simply repeated.
find_window() {
  local tenths=$1 pattern=$2 i found
  for ((i = 0; i < tenths; i++)); do
    found=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -n1)
    [ -n "$found" ] && { echo "$found"; return 0; }
    sleep 0.1
  done
  return 1
}

# Starts Xvfb (it names its display when ready) and openbox, and waits until
# the window manager has taken over the screen. Logs go to folder $1. Says
# what failed and answers non-zero if either does not come up.
start_xserver() {
  local logs=$1
  # Two servers started at the same moment can pick the same free display;
  # the one that loses gives up at once, and is started again a moment later.
  local attempt
  for attempt in 1 2 3 4 5; do
    : >"$logs/display"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$logs/display" 2>>"$logs/xvfb.log" &
    xvfb_pid=$!
    wait_for 300 sh -c "grep -q . '$logs/display' || ! kill -0 $xvfb_pid" && grep -q . "$logs/display" && break
    kill "$xvfb_pid" 2>/dev/null
    xvfb_pid=""
    sleep "0.$((RANDOM % 9 + 1))"
  done
  [ -n "$xvfb_pid" ] || { echo "Xvfb did not start:"; tail -n 5 "$logs/xvfb.log"; return 1; }
  export DISPLAY=":$(head -n1 "$logs/display")"
  # A busy machine can be slow to bring openbox up; one that died on the way
  # is started once more before giving up.
  for attempt in 1 2; do
    openbox >>"$logs/openbox.log" 2>&1 &
    wm_pid=$!
    wait_for 300 sh -c "xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || ! kill -0 $wm_pid" \
      && xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
    kill "$wm_pid" 2>/dev/null
  done
  echo "openbox did not start:"
  tail -n 5 "$logs/openbox.log" "$logs/xvfb.log"
  return 1
}
