# An X server of our own for tests and benchmarks: Xvfb with the openbox
# window manager (or another one). Sourced, never run; it brings the waiting helpers
# (waiting.sh) along.
#
#   source .../tests/support/xserver.sh
#   start_xserver "$work" || fail "..."   # sets DISPLAY, xvfb_pid, wm_pid
#   ... kill "$wm_pid" "$xvfb_pid" when done
#
# SPDX-License-Identifier: GPL-3.0-or-later

source "$(dirname "${BASH_SOURCE[0]}")/waiting.sh"

# Starts Xvfb (it names its display when ready) and openbox, and waits until
# the window manager has taken over the screen. Logs go to folder $1. Says
# what failed and answers non-zero if either does not come up.
start_xserver() {
  start_xvfb "$1" && start_window_manager "$1" openbox
}

# Starts Xvfb alone: sets DISPLAY and xvfb_pid. Logs go to folder $1.
start_xvfb() {
  local logs=$1
  # Two servers started at the same moment can pick the same free display;
  # the one that loses gives up at once, and is started again: the winner's
  # lock on that display then sends it on to the next free one.
  local attempt
  for attempt in 1 2 3 4 5; do
    : >"$logs/display"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$logs/display" 2>>"$logs/xvfb.log" &
    xvfb_pid=$!
    wait_for 300 sh -c "grep -q . '$logs/display' || ! kill -0 $xvfb_pid" && grep -q . "$logs/display" && break
    kill "$xvfb_pid" 2>/dev/null
    xvfb_pid=""
  done
  [ -n "$xvfb_pid" ] || { echo "Xvfb did not start:"; tail -n 5 "$logs/xvfb.log"; return 1; }
  export DISPLAY=":$(head -n1 "$logs/display")"
}

# Starts a window manager (the command $2...; its log is $1/<its name>.log)
# on the display and waits until it has taken over the screen: sets wm_pid.
start_window_manager() {
  local logs=$1 name attempt
  name=$(basename "$2")
  shift
  # A busy machine can be slow to bring the window manager up; one that died
  # on the way is started once more before giving up.
  for attempt in 1 2; do
    "$@" >>"$logs/$name.log" 2>&1 &
    wm_pid=$!
    # Ready once it has claimed the screen and answers requests. Just after
    # claiming it, openbox now and then drops a request unanswered: each try
    # asks anew.
    wait_for 300 sh -c "xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || ! kill -0 $wm_pid" \
      && xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" \
      && wait_for 30 "${ZYURVEN_X11_ROUND_TRIP:?the path of x11_round_trip}" --tenths 10 --wm && return 0
    kill "$wm_pid" 2>/dev/null
    wm_pid=""
  done
  echo "$name did not start:"
  tail -n 5 "$logs/$name.log" "$logs/xvfb.log"
  return 1
}
