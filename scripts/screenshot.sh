#!/usr/bin/env bash
# Starts the program under a virtual X server with prepared settings (no first start, no
# splash) and saves its main window with each tab: the first as docs/screenshot.png, the others
# as docs/screenshot-<tab>.png, the Plug-in tab with the sample plug-in loaded. FRAGDECK names
# another binary.
set -euo pipefail
cd "$(dirname "$0")/.."
program=${FRAGDECK:-build/fragdeck}
[ -x "$program" ] || bash scripts/build.sh
program=$(realpath "$program")
out=$PWD/docs

source scripts/sandbox-home.sh
mkdir -p "$XDG_DATA_HOME/fragdeck/plugins"
cp packaging/plugins/server-extras.fdp packaging/plugins/server-extras.bmp \
    "$XDG_DATA_HOME/fragdeck/plugins/"

cat >"$work/shoot.sh" <<'SHOOT'
set -euo pipefail
QT_QPA_PLATFORM=xcb "$1" >"$3/program.log" 2>&1 &
pid=$!
source "$4"
id=$(window_id Fragdeck) || { cat "$3/program.log"; exit 1; }
sleep 1
window_geometry "$id"
import -window root -crop "${w}x${h}+${x}+${y}" +repage "$2/screenshot.png"
# The wheel over the tab bar, just below the menu bar, turns to the next tab.
xdotool mousemove "$((x + 30))" "$((y + 38))"
for tab in game-type miscellanous warbands plug-in; do
    xdotool click 5
    sleep 0.5
    if [ "$tab" = plug-in ]; then
        # Load Plug-in... (Alt+L) opens the file dialog in the plug-ins folder.
        xdotool key alt+l
        sleep 1
        xdotool type server-extras.fdp
        xdotool key Return
        sleep 1
    fi
    import -window root -crop "${w}x${h}+${x}+${y}" +repage "$2/screenshot-$tab.png"
done
kill "$pid"
wait "$pid" 2>/dev/null || true
SHOOT
xvfb-run -a -s "-screen 0 1024x768x24" bash "$work/shoot.sh" "$program" "$out" "$work" \
    "$PWD/scripts/x-window.sh"
ls "$out"/screenshot*.png
