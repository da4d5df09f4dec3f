#!/usr/bin/env bash
# Enter to the game's main: the program's main window gets the Return key on a virtual X server
# and starts a stand-in game (game_clock) that records when its main began. Against it,
# posix_spawn alone starting the same stand-in (spawn_clock), alternately. Prints both medians and the
# difference. Usage: bench/startup/measure-enter.sh [runs] (default 21); BUILD and XVFB_DISPLAY
# as for measure.sh.
set -euo pipefail
cd "$(dirname "$0")/../.."
runs=${1:-21}
build=$(realpath "${BUILD:-build}")
tools=$build/bench/startup
for f in "$build/fragdeck" "$tools/window_timer" "$tools/game_clock" "$tools/spawn_clock"; do
    [ -x "$f" ] || { echo "missing $f: build first (bash scripts/build.sh)" >&2; exit 1; }
done

source scripts/sandbox-home.sh
source bench/startup/x-server.sh

game=$work/game
mkdir -p "$game/id1" "$work/yardstick"
cp "$tools/game_clock" "$game/quake"
settings=$XDG_DATA_HOME/fragdeck/SETTINGS.DEF
sed -i "1s|.*|$game/quake\r|" "$settings"

for _ in $(seq "$runs"); do
    sent=$("$tools/window_timer" -enter Fragdeck "$build/fragdeck")
    main=$(tail -n 1 "$game/game-clock.txt" 2>/dev/null || echo 0)
    [ "$main" -gt "$sent" ] || { echo "the game did not start after Enter" >&2; exit 1; }
    echo $(((main - sent) / 1000)) >>"$work/enter.txt"
    (cd "$work/yardstick" && "$tools/spawn_clock" "$tools/game_clock" 1) |
        awk '{printf "%d\n", $1 * 1000}' >>"$work/spawn.txt"
done

median() { sort -n "$1" | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }
enter=$(median "$work/enter.txt")
spawn=$(median "$work/spawn.txt")
echo "medians of $runs runs, $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
awk -v e="$enter" -v s="$spawn" 'BEGIN {
    printf "Enter to the game'"'"'s main  %6.2f ms\n", e / 1000
    printf "posix_spawn alone         %6.2f ms\n", s / 1000
    printf "beyond posix_spawn        %6.2f ms\n", (e - s) / 1000 }'
