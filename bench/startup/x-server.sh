# Sourced by the timing scripts: a virtual X server without a window manager for the rest of
# the script, on $XVFB_DISPLAY or on a display the server picks itself, so runs beside other
# servers never share one. Needs $work.
if [ -n "${XVFB_DISPLAY:-}" ]; then
    display=$XVFB_DISPLAY
    Xvfb "$display" -screen 0 1600x1200x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
else
    exec 3>"$work/xvfb-display"
    Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    exec 3>&-
    for _ in $(seq 100); do
        [ -s "$work/xvfb-display" ] && break
        sleep 0.05
    done
    display=:$(tr -d '\n' <"$work/xvfb-display")
fi
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
export DISPLAY=$display QT_QPA_PLATFORM=xcb
for _ in $(seq 100); do
    xdpyinfo >/dev/null 2>&1 && break
    sleep 0.05
done
