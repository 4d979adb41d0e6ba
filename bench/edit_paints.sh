#!/usr/bin/env bash
# How soon an edit of a 65000-byte document is fully painted, and how many
# times, on a private desktop (Xvfb, a session bus and openbox), as the user
# sees it: see bench/edit_paints.cpp. Then, beside it, FeatherPad and Geany
# (when installed; a missing one is skipped with a line saying so) started
# with the same page, on a private X server without a window manager, MAIN_RUNS
# rounds (default 11) in turn: the time to their window fully painted, start-up
# included, as bench/startup_probe measures it. (Their own commands cannot be
# run by a script the way the editor's are, so the page opened is what they
# are measured on.)
#
#   bench/edit_paints.sh [BUILD_DIR] [ROUNDS]     (default: build/ at the top of the tree, 15)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
rounds=${2:-15}
program="$build/bench/edit_paints"
probe="$build/bench/startup_probe"
[ -x "$program" ] || { echo "edit_paints: $program is missing; build the target edit_paints" >&2; exit 1; }

if [ -n "${QUILLO_EDIT_PAINTS_PEERS:-}" ]; then
  # On the desktop without a window manager: the peers open the page.
  work=$(mktemp -d "${TMPDIR:-/tmp}/quillo-peers-XXXXXX")
  trap 'rm -rf "$work"' EXIT
  for folder in home data config cache runtime; do mkdir -m 700 "$work/$folder"; done
  "$program" --page "$work/page.htm"
  run_env=(env -u QT_QPA_PLATFORM HOME="$work/home" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
           XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/runtime")
  peers=()
  for peer in featherpad geany; do
    if command -v "$peer" >/dev/null; then peers+=("$peer"); else echo "$peer is not installed: skipped"; fi
  done
  [ ${#peers[@]} -gt 0 ] || exit 0
  for peer in "${peers[@]}"; do "${run_env[@]}" "$probe" --quiet 300 -- "$peer" "$work/page.htm" >/dev/null; done
  for i in $(seq "${MAIN_RUNS:-11}"); do
    for k in $(seq 0 $((${#peers[@]} - 1))); do
      peer=${peers[$(((i + k) % ${#peers[@]}))]}
      "${run_env[@]}" "$probe" --quiet 300 -- "$peer" "$work/page.htm" >>"$work/$peer.txt"
    done
  done
  echo "the same page opened by the peers at their start, ${MAIN_RUNS:-11} rounds in turn, medians:"
  for peer in "${peers[@]}"; do
    sed -nE 's/.*painted_ms=([0-9.]+).*/\1/p' "$work/$peer.txt" | sort -g |
      awk -v p="$peer" '{v[NR]=$1} END {m = NR % 2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2;
                         printf "  %-14s fully painted %6.1f ms after its start\n", p, m}'
  done
  exit 0
fi

status=0
"$root/tests/support/with_desktop.sh" "$program" "$rounds" || status=$?
QUILLO_EDIT_PAINTS_PEERS=1 "$root/tests/support/with_desktop.sh" --no-wm "$0" "$@" || status=$?
exit $status
