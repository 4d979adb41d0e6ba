#!/usr/bin/env bash
# Start-up of the editor against a bare Qt Widgets program showing one
# window, measured side by side in one run on a private X server.
#
#   bench/startup_ratio.sh [BUILD_DIR]      (default: build/ at the top of the tree)
#
# For each program, startup_probe measures the time from the start of the
# process to its first window mapped on the screen (the editor's splash
# screen), the time to the first drawing into that window, and the process's
# peak resident memory. The two programs run alternately, RUNS times each
# (default 15), after one unmeasured run each to warm the file cache; a bare
# window with one line of text runs beside them for reference. Prints the
# medians and the ratios (editor / bare), and checks that the editor's
# process, once its splash is up, has not loaded Qt WebEngine nor any OpenGL
# driver (so it created no GL context).
# Exits non-zero when the start-up ratio (to the window mapped) or the peak
# memory ratio against the bare window with one line of text is above LIMIT
# (default 1.3), or such a library was loaded. The yardstick shows text
# because the splash must: the first text any Qt program draws builds the
# font list (fontconfig) and loads a face, about 16 ms and 4 MB here, which
# an empty window never pays. The ratios to the empty window are printed too.
#
# Needs Xvfb. Nothing else may run on the display: no window manager, so a
# program's window is mapped straight on the root window where the probe
# sees it. HOME and the XDG folders point into a temporary folder, so the
# programs never touch the user's files.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
runs=${RUNS:-15}
limit=${LIMIT:-1.3}
settle_ms=${SETTLE_MS:-300}

quillo="$build/quillo"
bare="$build/bench/bare_qt_window"
probe="$build/bench/startup_probe"
for program in "$quillo" "$bare" "$probe"; do
  if [ ! -x "$program" ]; then
    echo "startup_ratio: $program is missing; build the targets quillo, bare_qt_window and startup_probe" >&2
    exit 1
  fi
done
command -v Xvfb >/dev/null || { echo "startup_ratio: Xvfb is not installed" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/quillo-startup-XXXXXX")
xvfb_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# The X server picks a free display itself and writes its number.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || { cat "$work/xvfb.log" >&2; echo "startup_ratio: Xvfb did not start" >&2; exit 1; }
  sleep 0.1
done
[ -s "$work/display" ] || { echo "startup_ratio: Xvfb gave no display" >&2; exit 1; }
display=":$(head -n1 "$work/display")"

for folder in home data config cache runtime cwd; do mkdir -m 700 "$work/$folder"; done
cd "$work/cwd"
# Both programs get the same environment: the X display, Qt's xcb platform,
# and a home of their own.
run_env=(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XAUTHORITY -u SESSION_MANAGER -u DBUS_SESSION_BUS_ADDRESS
         DISPLAY="$display" HOME="$work/home" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
         XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/runtime")

# Runs one program once; prints "startup_ms paint_ms maxrss_kb".
measure() {
  local maps=$1
  shift
  local line
  line=$("${run_env[@]}" "$probe" --settle "$settle_ms" --maps "$maps" -- "$@") || {
    echo "startup_ratio: probing $1 failed" >&2
    exit 1
  }
  echo "$line" | sed -E 's/startup_ms=([0-9.]+) paint_ms=([0-9.]+) maxrss_kb=([0-9]+)/\1 \2 \3/'
}

measure "$work/warm.maps" "$quillo" >/dev/null
measure "$work/warm.maps" "$bare" >/dev/null

: >"$work/quillo.txt"
: >"$work/bare.txt"
: >"$work/text.txt"
for i in $(seq "$runs"); do
  # ABBA order, so that a drift of the machine during the run falls on both.
  if [ $((i % 2)) -eq 1 ]; then
    measure "$work/quillo-$i.maps" "$quillo" >>"$work/quillo.txt"
    measure "$work/bare-$i.maps" "$bare" >>"$work/bare.txt"
  else
    measure "$work/bare-$i.maps" "$bare" >>"$work/bare.txt"
    measure "$work/quillo-$i.maps" "$quillo" >>"$work/quillo.txt"
  fi
  measure "$work/text-$i.maps" "$bare" --text >>"$work/text.txt"
done

median() {  # column file
  awk -v c="$1" '{print $c}' "$2" | sort -g | awk '{v[NR]=$1} END {
    if (NR % 2) printf "%.1f", v[(NR+1)/2]; else printf "%.1f", (v[NR/2]+v[NR/2+1])/2 }'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a/b}'; }
over() { awk -v r="$1" -v l="$limit" 'BEGIN {exit !(r > l)}'; }
for who in quillo bare text; do
  eval "${who}_map=\$(median 1 \"\$work/$who.txt\")"
  eval "${who}_paint=\$(median 2 \"\$work/$who.txt\")"
  eval "${who}_kb=\$(median 3 \"\$work/$who.txt\")"
done
startup_ratio=$(ratio "$quillo_map" "$text_map")
paint_ratio=$(ratio "$quillo_paint" "$text_paint")
memory_ratio=$(ratio "$quillo_kb" "$text_kb")

# Libraries that mean a GL context or the web engine: the Mesa GLX/EGL
# vendor libraries and DRI/Gallium drivers are loaded only when a GL display
# or context is made (the GL dispatch libraries that Qt links are not).
gl_pattern='libGLX_mesa|libEGL_mesa|libGLX_nvidia|libEGL_nvidia|_dri\.so|libgallium|libgbm|swrast'
web_pattern='libQt6WebEngine'
loaded() {  # pattern program-prefix
  cat "$work"/"$2"-*.maps | awk '{print $6}' | grep -E "$1" | sed 's|.*/||' | sort -u | tr '\n' ' ' || true
}
# A maps file without Qt in it would make the check pass on nothing.
if [ -z "$(loaded 'libQt6Widgets' quillo)" ]; then
  echo "startup_ratio: the library maps of quillo were not captured" >&2
  exit 1
fi
q_gl=$(loaded "$gl_pattern" quillo); q_web=$(loaded "$web_pattern" quillo)
b_gl=$(loaded "$gl_pattern" bare)

echo "display $display, $runs runs of each program, alternating, settle ${settle_ms} ms; medians:"
row() { printf '  %-22s window mapped %7s ms   first paint %7s ms   peak memory %8.0f KiB\n' "$@"; }
row quillo "$quillo_map" "$quillo_paint" "$quillo_kb"
row "bare Qt window" "$bare_map" "$bare_paint" "$bare_kb"
row "bare window with text" "$text_map" "$text_paint" "$text_kb"
echo "start-up ratio, to the window mapped (quillo/bare window with text): $startup_ratio (limit $limit)"
echo "peak memory ratio (quillo/bare window with text): $memory_ratio (limit $limit)"
echo "for reference: to the first paint (quillo/bare window with text): $paint_ratio; quillo against the empty window:" \
     "mapped $(ratio "$quillo_map" "$bare_map"), first paint $(ratio "$quillo_paint" "$bare_paint")," \
     "memory $(ratio "$quillo_kb" "$bare_kb")"
status=0
if [ -z "$q_gl$q_web" ]; then
  echo "quillo at start-up: no libQt6WebEngine*, no OpenGL driver loaded (no GL context)"
else
  echo "quillo at start-up: LOADED ${q_web}${q_gl}"
  status=1
fi
[ -n "$b_gl" ] && echo "(the bare program loaded: $b_gl)"
if over "$startup_ratio"; then echo "FAIL: start-up ratio $startup_ratio is above $limit"; status=1; fi
if over "$memory_ratio"; then echo "FAIL: peak memory ratio $memory_ratio is above $limit"; status=1; fi
if [ -n "${KEEP_SAMPLES:-}" ]; then
  echo "samples (mapped ms, first paint ms, peak KiB):"
  paste -d' ' "$work/quillo.txt" "$work/bare.txt" "$work/text.txt" |
    awk '{printf "  quillo %7s %7s %6s   bare %7s %7s %6s   text %7s %7s %6s\n", $1, $2, $3, $4, $5, $6, $7, $8, $9}'
fi
exit $status
