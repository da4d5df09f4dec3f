#!/usr/bin/env bash
# Starts the program under a virtual X server with prepared settings (no first start, no
# splash) and saves its main window as docs/screenshot.png. FRAGDECK names another binary.
set -euo pipefail
cd "$(dirname "$0")/.."
program=${FRAGDECK:-build/fragdeck}
[ -x "$program" ] || bash scripts/build.sh
program=$(realpath "$program")
out=$PWD/docs/screenshot.png

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work/home XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config
export XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$HOME" "$XDG_DATA_HOME/fragdeck" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# The settings file: game paths, data folder, no saving, close after launch, no splash.
printf '%s\r\n' /usr/local/games/quake/quake "$XDG_DATA_HOME/fragdeck" ' 0 ' ' 1 ' ' 0 ' \
    /usr/local/games/quake2/quake2 ' 0 ' Commandline.txt >"$XDG_DATA_HOME/fragdeck/SETTINGS.DEF"

cat >"$work/shoot.sh" <<'SHOOT'
set -euo pipefail
QT_QPA_PLATFORM=xcb "$1" >"$3/program.log" 2>&1 &
pid=$!
# The main window is the one titled Fragdeck that carries a window class.
id=""
for _ in $(seq 1 100); do
    id=$(xwininfo -root -tree 2>/dev/null | awk '/"Fragdeck": \("/ {print $1; exit}')
    [ -n "$id" ] && break
    sleep 0.1
done
[ -n "$id" ] || { cat "$3/program.log"; exit 1; }
sleep 1
geometry=$(xwininfo -id "$id")
x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$geometry")
y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$geometry")
w=$(awk '/Width:/ {print $2}' <<<"$geometry")
h=$(awk '/Height:/ {print $2}' <<<"$geometry")
import -window root -crop "${w}x${h}+${x}+${y}" +repage "$2"
kill "$pid"
wait "$pid" 2>/dev/null || true
SHOOT
xvfb-run -a -s "-screen 0 1024x768x24" bash "$work/shoot.sh" "$program" "$out" "$work"
echo "$out"
