# Waiting for what an action should bring, for the tests and benchmarks that
# drive programs on an X server of their own: a command that comes true, a
# window that comes up, and the round trips that prove a program or the window
# manager has handled everything sent before. Nothing here waits a fixed time:
# every wait ends as soon as its state is there, and a loaded machine only
# makes it longer. Sourced, never run (xserver.sh sources it).
#
# The round trips are made by x11_round_trip (tests/e2e/RoundTrip.cpp, built
# with the tests), found through ZYURVEN_X11_ROUND_TRIP. Each answers 0 when
# done, 1 when no answer came in time, 3 when the window is not on the screen.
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

# Polls a command every 10 ms for up to $1 seconds: for loops that wait
# thousands of times, which would otherwise spend most of their time asleep.
wait_quick() {
  local seconds=$1 i; shift
  for ((i = 0; i < seconds * 100; i++)); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.01
  done
  return 1
}

# Prints the first visible window whose name matches $2, waiting up to $1
# tenths of a second for it; with $3, only a window of the process of that
# id (a program that has just ended may still have its window on the screen
# for a moment: the X server closes it when it notices). xdotool's own --sync
# search ends with an X error (BadWindow) when any window on the screen goes
# away while it looks, so each try is a search of its own and a failed try is
# simply repeated.
find_window() {
  local tenths=$1 pattern=$2 i found owner=()
  [ -n "${3:-}" ] && owner=(--all --pid "$3")
  for ((i = 0; i < tenths; i++)); do
    found=$(xdotool search "${owner[@]}" --onlyvisible --name "$pattern" 2>/dev/null | head -n1)
    [ -n "$found" ] && { echo "$found"; return 0; }
    sleep 0.1
  done
  return 1
}

# The program that owns window $1 has handled every event sent to it before
# (clicks, keys, the window manager's messages) and shown what they drew.
handled() { "${ZYURVEN_X11_ROUND_TRIP:?the path of x11_round_trip}" "$1"; }

# Everything the owner of window $1 has asked of the X server so far has been
# carried out (its property changes are there to read). Works while the window
# is off the screen; it does not wait for events still queued for the owner.
flushed() { "${ZYURVEN_X11_ROUND_TRIP:?the path of x11_round_trip}" --ping "$1"; }

# The window manager has handled every request sent before: to minimise,
# restore, activate, map or close a window.
wm_handled() { "${ZYURVEN_X11_ROUND_TRIP:?the path of x11_round_trip}" --wm; }

# Several of these taken in turn by one call, each STEP a window (handled),
# --ping WINDOW (flushed) or --wm (wm_handled).
round_trips() { "${ZYURVEN_X11_ROUND_TRIP:?the path of x11_round_trip}" "$@"; }

# repainted_after WINDOW X Y COMMAND...: runs the command and waits until the
# owner of the window, on its own account, has painted pixel X,Y of it as it
# was before (the pixel is marked over first). For what has no sign of its
# own: a Qt window repaints the widget with the keyboard focus when the
# application stops or starts being the active one. Answers as the round
# trips do; the command's own failure answers 1.
repainted_after() {
  local window=$1 x=$2 y=$3 marks watcher status
  shift 3
  marks=$(mktemp)
  "${ZYURVEN_X11_ROUND_TRIP:?the path of x11_round_trip}" --repaint "$window" "$x" "$y" >"$marks" &
  watcher=$!
  # The mark is down, or the watcher has given up.
  until grep -q marked "$marks" || ! kill -0 "$watcher" 2>/dev/null; do sleep 0.01; done
  if grep -q marked "$marks" && ! "$@"; then
    kill "$watcher" 2>/dev/null
    wait "$watcher"
    status=1
  else
    wait "$watcher"
    status=$?
  fi
  rm -f "$marks"
  return "$status"
}
