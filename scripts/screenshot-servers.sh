#!/usr/bin/env bash
# Starts real DarkPlaces and QuakeSpasm servers on free ports of the default LAN.DEF (26000 to
# 26004), in a game folder made of the test fixtures' generated files, then the program under a
# virtual X server with prepared settings, opens Game > Find servers... and saves the Servers
# window as docs/screenshot-servers.png. Every server is stopped by its process id at the end.
# FRAGDECK names another binary.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -x build/fragdeck ] || bash scripts/build.sh
cmake --build build --target fragdeck_game_data >/dev/null
program=$(realpath "${FRAGDECK:-build/fragdeck}")
data=$PWD/build/tests/engines/gamedata
out=$PWD/docs

source scripts/sandbox-home.sh
servers=()
trap 'for pid in "${servers[@]}"; do kill "$pid" 2>/dev/null || true; done; rm -rf "$work"' EXIT

game=$work/game
mkdir -p "$game/id1/maps" "$game/id1/gfx" "$game/id1/progs"
cp "$data/progs.dat" "$data/gfx.wad" "$game/id1/"
cp "$data/pop.lmp" "$game/id1/gfx/"
cp "$data/player.mdl" "$game/id1/progs/"
for map in start dm4 dm6; do cp "$data/box.bsp" "$game/id1/maps/$map.bsp"; done

# The ports of the default LAN.DEF that nothing on this machine holds.
free_ports=$(python3 - <<'PY'
import socket
for port in range(26000, 26005):
    s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    try:
        s.bind(("0.0.0.0", port))
        print(port)
    except OSError:
        pass
    finally:
        s.close()
PY
)
read -r -a ports <<<"$(echo $free_ports)"
[ "${#ports[@]}" -ge 3 ] || { echo "fewer than three of 26000-26004 are free" >&2; exit 1; }

# darkplaces-server NAME PORT PROTOCOL MAP BOTS...: a server with bots named by the fixture's
# progs (two at most here).
darkplaces() {
    local name=$1 port=$2 protocol=$3 map=$4 cfg=$work/dp-$2.cfg
    shift 4
    {
        echo "hostname \"$name\""
        echo 'maxplayers 8'
        echo 'sv_masterextra1 ""'; echo 'sv_masterextra2 ""'; echo 'sv_masterextra3 ""'
        echo 'set fixture_bots 1'
        local i=1
        for bot in "$@"; do
            echo "set fixture_bot$i \"$bot\""; echo "set fixture_bot${i}_frags $((i * 4 + 1))"
            i=$((i + 1))
        done
        echo "map $map"
    } >"$game/id1/dp-$port.cfg"
    mkdir -p "$work/home-$port"
    HOME=$work/home-$port /usr/games/darkplaces-server -basedir "$game" -port "$port" \
        +sv_public 0 $protocol +exec "dp-$port.cfg" >"$work/dp-$port.log" 2>&1 &
    servers+=($!)
}
darkplaces "Slipgate Arena DM" "${ports[0]}" "" dm4 "Ranger Bot" "Visor"
darkplaces "Old School Deathmatch" "${ports[1]}" "+sv_protocolname QUAKE" dm6 "Grunt"
printf 'hostname "QuakeSpasm Coop"\nmap start\n' >"$game/id1/qs.cfg"
mkdir -p "$work/home-qs"
(cd "$game" && HOME=$work/home-qs exec /usr/games/quakespasm -dedicated 8 -basedir "$game" \
    -port "${ports[2]}" +exec qs.cfg >"$work/qs.log" 2>&1) &
servers+=($!)

# The settings name a Quake whose folder holds the maps the servers play but dm6.
mkdir -p "$work/quake/id1/maps"
cp "$data/box.bsp" "$work/quake/id1/maps/start.bsp"
cp "$data/box.bsp" "$work/quake/id1/maps/dm4.bsp"
printf '%s\r\n' "$work/quake/quake" "$XDG_DATA_HOME/fragdeck" ' 0 ' ' 1 ' ' 0 ' \
    /usr/local/games/quake2/quake2 ' 0 ' Commandline.txt >"$XDG_DATA_HOME/fragdeck/SETTINGS.DEF"
sleep 2

cat >"$work/shoot.sh" <<'SHOOT'
set -euo pipefail
QT_QPA_PLATFORM=xcb "$1" >"$3/program.log" 2>&1 &
pid=$!
source "$4"
window_id Fragdeck >/dev/null || { cat "$3/program.log"; exit 1; }
sleep 1
xdotool key ctrl+f
id=$(window_id Servers) || { cat "$3/program.log"; exit 1; }
# The refresh ends after the LAN search's last wait.
sleep 4
window_geometry "$id"
# Sorted by name (a click on its header), the last row, Slipgate Arena DM, shows its players.
xdotool mousemove "$((x + 240))" "$((y + 76))" click 1
sleep 0.5
xdotool mousemove "$((x + 240))" "$((y + 94))" click 1
sleep 0.3
xdotool key ctrl+End
xdotool mousemove "$((x + w - 40))" "$((y + h - 60))"
sleep 1.5
import -window root -crop "${w}x${h}+${x}+${y}" +repage "$2/screenshot-servers.png"
kill "$pid"
wait "$pid" 2>/dev/null || true
SHOOT
xvfb-run -a -s "-screen 0 1024x768x24" bash "$work/shoot.sh" "$program" "$out" "$work" \
    "$PWD/scripts/x-window.sh"
ls "$out"/screenshot-servers.png
