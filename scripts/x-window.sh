# Sourced by the scripts that drive the program on a virtual X server.

# window_id TITLE: prints the id of the window of that title that carries a window class (the
# program's own, not a frame of the window manager), waiting up to 10 s; fails without one.
window_id() {
    local id
    for _ in $(seq 1 100); do
        id=$(xwininfo -root -tree 2>/dev/null | awk -v title="\"$1\": (\"" \
            'index($0, title) {print $1; exit}')
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}

# window_geometry ID: sets x, y, w and h to the window's place and size on the screen.
window_geometry() {
    local geometry
    geometry=$(xwininfo -id "$1")
    x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$geometry")
    y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$geometry")
    w=$(awk '/Width:/ {print $2}' <<<"$geometry")
    h=$(awk '/Height:/ {print $2}' <<<"$geometry")
}
