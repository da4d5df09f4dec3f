#!/usr/bin/env bash
# Start-up time, as a whole process, from its start to its main window shown on an X server:
# the program against a bare Qt 6 window. Prints both medians and their ratio.
# Usage: bench/startup/measure.sh [runs] (default 9); BUILD names the build folder (build).
set -euo pipefail
cd "$(dirname "$0")/../.."
runs=${1:-9}
build=$(realpath "${BUILD:-build}")
for f in "$build/fragdeck" "$build/bench/startup/bare_window"; do
    [ -x "$f" ] || { echo "missing $f: build first (bash scripts/build.sh)" >&2; exit 1; }
done

source scripts/sandbox-home.sh

cat >"$work/time.sh" <<'TIME'
set -euo pipefail
# Milliseconds from the start of "$1" until a viewable window titled "$2" exists.
once() {
    local start id="" now
    start=$(date +%s%N)
    QT_QPA_PLATFORM=xcb "$1" >/dev/null 2>&1 &
    local pid=$!
    while :; do
        id=$(xwininfo -root -tree 2>/dev/null | awk -v t="\"$2\": (\"" 'index($0, t) {print $1; exit}')
        if [ -n "$id" ] && xwininfo -id "$id" 2>/dev/null | grep -q IsViewable; then
            break
        fi
    done
    now=$(date +%s%N)
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo $(((now - start) / 1000000))
}
median() { sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }
runs=$3
# One warm-up each, so both find the libraries in the page cache.
once "$1" Fragdeck >/dev/null
once "$2" "Bare window" >/dev/null
program=$(for _ in $(seq "$runs"); do once "$1" Fragdeck; done | median)
bare=$(for _ in $(seq "$runs"); do once "$2" "Bare window"; done | median)
echo "fragdeck:    ${program} ms (median of $runs)"
echo "bare window: ${bare} ms (median of $runs)"
awk -v p="$program" -v b="$bare" 'BEGIN {printf "ratio:       %.2f\n", p / b}'
TIME
xvfb-run -a -s "-screen 0 1024x768x24" \
    bash "$work/time.sh" "$build/fragdeck" "$build/bench/startup/bare_window" "$runs"
