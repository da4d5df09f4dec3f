# Sourced by the timing scripts: a virtual X server without a window manager for the rest of
# the script, on $XVFB_DISPLAY or the first free display from :90. Needs $work.
display=${XVFB_DISPLAY:-}
if [ -z "$display" ]; then
    for n in $(seq 90 199); do
        [ -e "/tmp/.X$n-lock" ] || { display=:$n; break; }
    done
fi
Xvfb "$display" -screen 0 1600x1200x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
export DISPLAY=$display QT_QPA_PLATFORM=xcb
for _ in $(seq 100); do
    xdpyinfo >/dev/null 2>&1 && break
    sleep 0.05
done
