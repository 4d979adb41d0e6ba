#!/usr/bin/env bash
# Runs one command on a desktop of its own: a private X server (Xvfb), a
# D-Bus session bus and the openbox window manager, as a user's session has
# them. Window tests that need a window manager (maximised children,
# minimising, stacking, transient windows) or real key events through the X
# server run under it; it needs no display of the caller's.
#
#   with_desktop.sh [--no-wm] COMMAND [ARG...]
#
# The command runs with DISPLAY set, QT_QPA_PLATFORM=xcb and the session bus
# in DBUS_SESSION_BUS_ADDRESS; its exit status is this script's.
set -uo pipefail

wm=1
if [ "${1:-}" = "--no-wm" ]; then wm=0; shift; fi
[ $# -gt 0 ] || { echo "with_desktop: no command given" >&2; exit 2; }
for tool in Xvfb dbus-daemon xprop; do
  command -v "$tool" >/dev/null || { echo "with_desktop: $tool is not installed" >&2; exit 2; }
done
[ $wm -eq 0 ] || command -v openbox >/dev/null || { echo "with_desktop: openbox is not installed" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/quillo-desktop-XXXXXX")
pids=()
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[$i]}" 2>/dev/null; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Waits until the last process started writes its first line to FILE (what
# it tells on its descriptor 3); fails, showing LOG, when it ends first or
# says nothing within five seconds.
await_line() {
  local file=$1 log=$2 what=$3
  for _ in $(seq 100); do
    [ -s "$file" ] && return 0
    kill -0 "${pids[-1]}" 2>/dev/null || { cat "$log" >&2; echo "with_desktop: $what" >&2; exit 2; }
    sleep 0.05
  done
  echo "with_desktop: $what" >&2
  exit 2
}

# The X server picks a free display itself, so runs side by side never meet.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
await_line "$work/display" "$work/xvfb.log" "Xvfb gave no display"
export DISPLAY=":$(head -n1 "$work/display")"
unset WAYLAND_DISPLAY XAUTHORITY SESSION_MANAGER
export QT_QPA_PLATFORM=xcb

mkdir -m 700 "$work/home" "$work/runtime"
dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/bus" 2>"$work/bus.log" &
pids+=($!)
await_line "$work/bus" "$work/bus.log" "no session bus"
export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus")

if [ $wm -eq 1 ]; then
  # openbox with its stock settings and a home of its own.
  HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/runtime" \
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    kill -0 "${pids[-1]}" 2>/dev/null || { cat "$work/openbox.log" >&2; echo "with_desktop: openbox did not start" >&2; exit 2; }
    sleep 0.05
  done
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
    { echo "with_desktop: openbox did not take the screen" >&2; exit 2; }
fi

"$@"
