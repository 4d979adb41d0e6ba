#!/usr/bin/env bash
# Start-up of the editor against a bare Qt Widgets program showing one
# window, measured side by side in one run on a private X server with a
# D-Bus session bus, as on a desktop.
#
#   bench/startup_ratio.sh [BUILD_DIR]      (default: build/ at the top of the tree)
#
# Part 1, the splash screen. For each program, startup_probe measures the
# time from the start of the process to its first window mapped on the
# screen (the editor's splash screen), the time to the first drawing into
# that window, and the process's peak resident memory. The editor, the bare
# window and the bare window with one line of text run in turn, RUNS rounds
# (default 15, at least 11), the order turning each round, after one
# unmeasured run each to warm the file cache. The ratios are paired: the
# editor's figure over the bare program's of the same round, the median of
# the rounds. The yardstick is the bare window with text, because the splash
# shows text: the first text any Qt program draws builds the font list
# (fontconfig) and loads a face, which an empty window never pays.
#
# Part 2, the way to the first document. The editor is taken through its
# splash screen (a key) and its choice dialog (Enter), both sent through the
# X server with xdotool as soon as the window is painted, to the main window
# with the new HTML document fully painted; FeatherPad and Geany, when
# installed (a missing one is skipped with a line saying so), are started to
# their main window fully painted, in turn with the editor, MAIN_RUNS rounds
# (default 11).
#
# Exits non-zero when, against the bare window with text, the start-up
# ratio to the splash mapped or painted or the peak memory ratio is above
# LIMIT (default 1.3), when against the empty window the start-up ratio is
# above LIMIT_EMPTY (default 1.8), or when the editor's process, once its
# splash is up, has loaded Qt WebEngine or an OpenGL driver (a GL context).
#
# Needs Xvfb, dbus-daemon and xdotool. Nothing else runs on the display: no
# window manager, so a program's window is mapped straight on the root
# window where the probe sees it. HOME and the XDG folders point into a
# temporary folder, so the programs never touch the user's files.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
runs=${RUNS:-15}
main_runs=${MAIN_RUNS:-11}
limit=${LIMIT:-1.3}
limit_empty=${LIMIT_EMPTY:-1.8}
settle_ms=${SETTLE_MS:-300}
[ "$runs" -ge 11 ] || { echo "startup_ratio: RUNS must be at least 11" >&2; exit 1; }

quillo="$build/quillo"
bare="$build/bench/bare_qt_window"
probe="$build/bench/startup_probe"
for program in "$quillo" "$bare" "$probe"; do
  if [ ! -x "$program" ]; then
    echo "startup_ratio: $program is missing; build the targets quillo, bare_qt_window and startup_probe" >&2
    exit 1
  fi
done
command -v xdotool >/dev/null || { echo "startup_ratio: xdotool is not installed" >&2; exit 1; }
# A desktop of its own: a private X server with a session bus (without a bus
# every Qt program pays some 20 ms more, which dilutes the ratios), and no
# window manager.
if [ -z "${QUILLO_STARTUP_DESKTOP:-}" ]; then
  QUILLO_STARTUP_DESKTOP=1 exec "$root/tests/support/with_desktop.sh" --no-wm "$0" "$@"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/quillo-startup-XXXXXX")
trap 'rm -rf "$work"' EXIT
for folder in home data config cache runtime cwd; do mkdir -m 700 "$work/$folder"; done
cd "$work/cwd"
# Every program gets the same environment: the X display, the session bus,
# and a home of its own.
run_env=(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XAUTHORITY -u SESSION_MANAGER -u QUILLO_STARTUP_DESKTOP
         DISPLAY="$DISPLAY" DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS" HOME="$work/home"
         XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"
         XDG_RUNTIME_DIR="$work/runtime")

# Runs one program once under the probe (its options first, then --);
# appends the probe's figures to the file as "name=value" words.
measure() {
  local out=$1
  shift
  local line
  line=$("${run_env[@]}" "$probe" --settle "$settle_ms" "$@") || {
    echo "startup_ratio: probing ${*: -1} failed" >&2
    exit 1
  }
  echo "$line" >>"$out"
}
# The values of one figure in a file, one a line.
figure() { sed -nE "s/.*(^| )$1=([0-9.]+).*/\\2/p" "$2"; }
median() { sort -g | awk '{v[NR]=$1} END {if (NR % 2) printf "%.1f", v[(NR+1)/2]; else printf "%.1f", (v[NR/2]+v[NR/2+1])/2}'; }
median_of() { figure "$1" "$2" | median; }
# The median over the rounds of one figure's ratio, the same round's runs
# paired.
paired() {  # figure file-a file-b
  paste -d' ' <(figure "$1" "$2") <(figure "$1" "$3") | awk '{printf "%.4f\n", $1 / $2}' | sort -g |
    awk '{v[NR]=$1} END {if (NR % 2) printf "%.2f", v[(NR+1)/2]; else printf "%.2f", (v[NR/2]+v[NR/2+1])/2}'
}
over() { awk -v r="$1" -v l="$2" 'BEGIN {exit !(r > l)}'; }

# ---- Part 1: the splash screen ----
splash() {  # which round
  case $1 in
    quillo) measure "$work/quillo.txt" --maps "$work/quillo-$2.maps" -- "$quillo" ;;
    bare) measure "$work/bare.txt" --maps "$work/bare-$2.maps" -- "$bare" ;;
    text) measure "$work/text.txt" --maps "$work/text-$2.maps" -- "$bare" --text ;;
  esac
}
for who in quillo bare text; do splash "$who" warm; : >"$work/$who.txt"; done
order=(quillo bare text)
for i in $(seq "$runs"); do
  # The order turns each round, so that a drift of the machine falls on all.
  for k in 0 1 2; do splash "${order[$(((i + k) % 3))]}" "$i"; done
done

# Libraries that mean a GL context or the web engine: the Mesa GLX/EGL
# vendor libraries and DRI/Gallium drivers are loaded only when a GL display
# or context is made (the GL dispatch libraries that Qt links are not).
gl_pattern='libGLX_mesa|libEGL_mesa|libGLX_nvidia|libEGL_nvidia|_dri\.so|libgallium|libgbm|swrast'
web_pattern='libQt6WebEngine'
loaded() {  # pattern program-prefix
  cat "$work"/"$2"-[0-9]*.maps | awk '{print $6}' | grep -E "$1" | sed 's|.*/||' | sort -u | tr '\n' ' ' || true
}
# A maps file without Qt in it would make the check pass on nothing.
if [ -z "$(loaded 'libQt6Widgets' quillo)" ]; then
  echo "startup_ratio: the library maps of quillo were not captured" >&2
  exit 1
fi
q_gl=$(loaded "$gl_pattern" quillo); q_web=$(loaded "$web_pattern" quillo)
b_gl=$(loaded "$gl_pattern" bare)

map_text=$(paired startup_ms "$work/quillo.txt" "$work/text.txt")
paint_text=$(paired paint_ms "$work/quillo.txt" "$work/text.txt")
memory_text=$(paired maxrss_kb "$work/quillo.txt" "$work/text.txt")
map_empty=$(paired startup_ms "$work/quillo.txt" "$work/bare.txt")
paint_empty=$(paired paint_ms "$work/quillo.txt" "$work/bare.txt")
memory_empty=$(paired maxrss_kb "$work/quillo.txt" "$work/bare.txt")

echo "display $DISPLAY with a session bus, $runs rounds, the order turning, settle ${settle_ms} ms; medians:"
row() {
  printf '  %-22s window mapped %7s ms   first paint %7s ms   peak memory %8.0f KiB\n' "$1" \
    "$(median_of startup_ms "$2")" "$(median_of paint_ms "$2")" "$(median_of maxrss_kb "$2")"
}
row quillo "$work/quillo.txt"
row "bare Qt window" "$work/bare.txt"
row "bare window with text" "$work/text.txt"
echo "paired ratios, quillo / bare window with text: mapped $map_text, first paint $paint_text (limit $limit)," \
     "peak memory $memory_text (limit $limit)"
echo "paired ratios, quillo / bare empty window: mapped $map_empty, first paint $paint_empty (limit $limit_empty)," \
     "peak memory $memory_empty"
status=0
if [ -z "$q_gl$q_web" ]; then
  echo "quillo at start-up: no libQt6WebEngine*, no OpenGL driver loaded (no GL context)"
else
  echo "quillo at start-up: LOADED ${q_web}${q_gl}"
  status=1
fi
[ -n "$b_gl" ] && echo "(the bare program loaded: $b_gl)"
for check in "mapped against the window with text:$map_text:$limit" \
             "first paint against the window with text:$paint_text:$limit" \
             "peak memory against the window with text:$memory_text:$limit" \
             "mapped against the empty window:$map_empty:$limit_empty" \
             "first paint against the empty window:$paint_empty:$limit_empty"; do
  IFS=: read -r what value most <<<"$check"
  if over "$value" "$most"; then echo "FAIL: $what $value is above $most"; status=1; fi
done

# ---- Part 2: to the first document, beside the peers ----
peers=()
for peer in featherpad geany; do
  if command -v "$peer" >/dev/null; then peers+=("$peer"); else echo "$peer is not installed: skipped"; fi
done
to_document() {  # which
  case $1 in
    quillo) measure "$work/main.txt" --through-choice -- "$quillo" ;;
    *) measure "$work/$1.txt" --quiet 300 -- "$1" ;;
  esac
}
for who in quillo "${peers[@]}"; do to_document "$who"; done
: >"$work/main.txt"
for peer in "${peers[@]}"; do : >"$work/$peer.txt"; done
walk=(quillo "${peers[@]}")
for i in $(seq "$main_runs"); do
  for k in $(seq 0 $((${#walk[@]} - 1))); do to_document "${walk[$(((i + k) % ${#walk[@]}))]}"; done
done
# The editor's own time from its start to the first document: to the splash
# painted, from the key to the choice dialog painted, and from Enter to the
# main window fully painted (the time the script took to send the keys is
# not counted).
figure paint_ms "$work/main.txt" >"$work/m1"
figure choice_ms "$work/main.txt" >"$work/m2"
figure main_ms "$work/main.txt" >"$work/m3"
total=$(paste -d' ' "$work/m1" "$work/m2" "$work/m3" | awk '{print $1 + $2 + $3}' | median)
echo "to the first document, $main_runs rounds in turn, medians:"
printf '  %-22s %7s ms (splash painted %s ms, key to choice dialog %s ms, Enter to main window fully painted %s ms)' \
  quillo "$total" "$(median <"$work/m1")" "$(median <"$work/m2")" "$(median <"$work/m3")"
printf '   peak memory %.0f KiB\n' "$(median_of maxrss_kb "$work/main.txt")"
for peer in "${peers[@]}"; do
  printf '  %-22s %7s ms to its main window fully painted (mapped %s ms, first paint %s ms)   peak memory %.0f KiB\n' \
    "$peer" "$(median_of painted_ms "$work/$peer.txt")" "$(median_of startup_ms "$work/$peer.txt")" \
    "$(median_of paint_ms "$work/$peer.txt")" "$(median_of maxrss_kb "$work/$peer.txt")"
done

if [ -n "${KEEP_SAMPLES:-}" ]; then
  for file in quillo bare text main "${peers[@]}"; do
    echo "samples of $file:"
    sed 's/^/  /' "$work/$file.txt"
  done
fi
exit $status
