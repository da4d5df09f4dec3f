#!/usr/bin/env bash
# The font work of start-up in instructions, which a busy machine does not change: the program
# and the bare window each run once under callgrind on a virtual X server, timed by
# window_timer until their first frame, and the instructions of Qt's font loading
# (QFontDatabasePrivate::load, with all it calls) and of the whole run are printed, with the
# program's excess over the bare window. Needs valgrind. BUILD names the build folder (build).
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(realpath "${BUILD:-build}")
timer=$build/bench/startup/window_timer
for f in "$build/fragdeck" "$build/bench/startup/bare_window" "$timer"; do
    [ -x "$f" ] || { echo "missing $f: build first (bash scripts/build.sh)" >&2; exit 1; }
done
valgrind=$(command -v valgrind) || { echo "valgrind is needed" >&2; exit 1; }

source scripts/sandbox-home.sh
source bench/startup/x-server.sh

# Prints the font loading's and the whole run's instructions of the main process.
count() {
    local title=$1 program=$2 out=$work/callgrind.$3
    "$timer" "$title" "$valgrind" --tool=callgrind --callgrind-out-file="$out.%p" "$program" \
        >/dev/null 2>&1
    # The largest output is the program's own; Qt may start a helper process beside it.
    local file
    file=$(ls -S "$out".* | head -n 1)
    local fonts total
    fonts=$(callgrind_annotate --inclusive=yes --threshold=100 "$file" |
        awk '/QFontDatabasePrivate::load\(/ && !found {gsub(",", "", $1); print $1; found = 1}')
    total=$(awk '/^summary:/ {print $2}' "$file")
    echo "${fonts:-0} $total"
}
read -r program_fonts program_total < <(count Fragdeck "$build/fragdeck" program)
read -r bare_fonts bare_total < <(count "Bare window" "$build/bench/startup/bare_window" bare)
awk -v pf="$program_fonts" -v pt="$program_total" -v bf="$bare_fonts" -v bt="$bare_total" 'BEGIN {
    printf "font loading  fragdeck %6.2f M   bare window %6.2f M   excess %+.2f M instructions\n",
           pf / 1e6, bf / 1e6, (pf - bf) / 1e6
    printf "whole run     fragdeck %6.2f M   bare window %6.2f M   ratio %.2f\n",
           pt / 1e6, bt / 1e6, pt / bt }'
