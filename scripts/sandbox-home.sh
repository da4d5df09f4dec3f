# Sourced by the scripts that run the program on a virtual X server: a throw-away home and
# data folder, with settings that make it no first start, show no splash and save nothing, so
# the first window shown is the main window. Sets $work, removed when the script ends.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work/home XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config
export XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$HOME" "$XDG_DATA_HOME/fragdeck" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
printf '%s\r\n' /usr/local/games/quake/quake "$XDG_DATA_HOME/fragdeck" ' 0 ' ' 1 ' ' 0 ' \
    /usr/local/games/quake2/quake2 ' 0 ' Commandline.txt >"$XDG_DATA_HOME/fragdeck/SETTINGS.DEF"
