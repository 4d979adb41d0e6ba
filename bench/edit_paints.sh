#!/usr/bin/env bash
# How soon an edit of a 65000-byte document is fully painted, and how many
# times, on a private desktop (Xvfb, a session bus and openbox), as the user
# sees it: see bench/edit_paints.cpp.
#
#   bench/edit_paints.sh [BUILD_DIR] [ROUNDS]     (default: build/ at the top of the tree, 15)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
program="$build/bench/edit_paints"
[ -x "$program" ] || { echo "edit_paints: $program is missing; build the target edit_paints" >&2; exit 1; }
exec "$root/tests/support/with_desktop.sh" "$program" "${2:-15}"
