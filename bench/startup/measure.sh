#!/usr/bin/env bash
# Start-up of the program against a bare Qt 6 main window with a menu bar of three menus and a
# five-tab widget, both started alternately on a virtual X server without a window manager and
# timed from the server's events (window_timer): the main window mapped, its first frame drawn,
# and the peak resident memory of each process. Prints the medians and their ratios.
# Usage: bench/startup/measure.sh [runs] (at least 21, the default); BUILD names the build
# folder (build); XVFB_DISPLAY (such as :100) picks the server's display, else any free one.
set -euo pipefail
cd "$(dirname "$0")/../.."
runs=${1:-21}
[ "$runs" -ge 21 ] || { echo "runs: at least 21" >&2; exit 2; }
build=$(realpath "${BUILD:-build}")
timer=$build/bench/startup/window_timer
for f in "$build/fragdeck" "$build/bench/startup/bare_window" "$timer"; do
    [ -x "$f" ] || { echo "missing $f: build first (bash scripts/build.sh)" >&2; exit 1; }
done

source scripts/sandbox-home.sh
source bench/startup/x-server.sh

# One warm-up each, so both find their libraries in the page cache.
"$timer" Fragdeck "$build/fragdeck" >/dev/null
"$timer" "Bare window" "$build/bench/startup/bare_window" >/dev/null
for _ in $(seq "$runs"); do
    "$timer" Fragdeck "$build/fragdeck" >>"$work/fragdeck.txt"
    "$timer" "Bare window" "$build/bench/startup/bare_window" >>"$work/bare.txt"
done

median() { cut -d' ' -f"$2" "$1" | sort -g | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }
report() {
    local p b
    p=$(median "$work/fragdeck.txt" "$2")
    b=$(median "$work/bare.txt" "$2")
    awk -v what="$1" -v p="$p" -v b="$b" -v unit="$3" -v scale="$4" 'BEGIN {
        printf "%-13s fragdeck %7.1f %s   bare window %7.1f %s   ratio %.2f\n",
               what, p / scale, unit, b / scale, unit, p / b }'
}
echo "medians of $runs alternate runs, $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
report "mapped" 1 ms 1
report "first frame" 2 ms 1
report "peak RSS" 3 MiB 1024
