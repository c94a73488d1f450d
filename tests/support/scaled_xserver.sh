# An X server whose desktop asks for a larger scale, for tests and
# benchmarks: Xvfb with a screen of a given size and openbox, and the font
# resolution (Xft.dpi) that Qt turns into the device-pixel ratio. Sourced
# after xserver.sh (it uses wait_for), never run.
#
#   source .../tests/support/xserver.sh
#   source .../tests/support/scaled_xserver.sh
#   start_scaled_xserver "$work" 2600x2100 || fail "..."  # sets DISPLAY, xvfb_pid, wm_pid
#   set_xft_dpi 192                                       # ratio 2 for programs started now
#   ... kill "$wm_pid" "$xvfb_pid" when done
#
# The server keeps the resources set on its root window after the client that
# set them is gone (-noreset), and Qt reads Xft.dpi when a program starts:
# each program started after set_xft_dpi sees the new ratio.
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Starts Xvfb with a screen of $2 (WIDTHxHEIGHT) and openbox; logs go to
# folder $1. Says what failed and answers non-zero if either does not come up.
start_scaled_xserver() {
  local logs=$1 size=$2
  : >"$logs/display"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$logs/display" 2>>"$logs/xvfb.log" &
  xvfb_pid=$!
  wait_for 300 sh -c "grep -q . '$logs/display' || ! kill -0 $xvfb_pid" && grep -q . "$logs/display" \
    || { echo "Xvfb did not start:"; tail -n 5 "$logs/xvfb.log"; return 1; }
  export DISPLAY=":$(head -n1 "$logs/display")"
  openbox >>"$logs/openbox.log" 2>&1 &
  wm_pid=$!
  wait_for 300 sh -c "xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'" \
    || { echo "openbox did not start:"; tail -n 5 "$logs/openbox.log"; return 1; }
}

# The desktop's font resolution: 96 is ratio 1, 144 ratio 1.5, 192 ratio 2.
# Qt reads the resource up to its last line feed.
set_xft_dpi() {
  xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "$(printf 'Xft.dpi:\t%s\n' "$1")"
}
