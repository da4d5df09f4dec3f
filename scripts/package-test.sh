#!/usr/bin/env bash
# Builds the Debian package from a build folder (default build/), validates its desktop entry
# and metainfo, installs it with apt-get, checks what it put where, runs both programs from
# /usr/bin, and purges it again. Installing touches the machine, so it runs as root (or through
# sudo) and removes the package whatever happens.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
id=io.github.fragdeck.Fragdeck
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

fail() {
    echo "package test: $*" >&2
    exit 1
}

installed() {
    dpkg-query -W -f='${Status}' fragdeck 2>/dev/null | grep -q "install ok installed"
}

# Two runs on one machine would remove each other's package.
exec 9>/tmp/fragdeck-package-test.lock
flock -w 600 9 || fail "another package test holds /tmp/fragdeck-package-test.lock"
installed && fail "fragdeck is installed already; purge it first (apt-get purge fragdeck)"

work=$(mktemp -d)
chmod 755 "$work"  # apt reads the package as its own user
cleanup() {
    if installed; then
        DEBIAN_FRONTEND=noninteractive $sudo apt-get purge -y -qq -o DPkg::Lock::Timeout=300 \
            fragdeck >/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

cmake --build "$build" -j5 >/dev/null
(cd "$build" && cpack -G DEB -B "$work" >"$work/cpack.log") || { cat "$work/cpack.log"; fail "cpack"; }
deb=$(echo "$work"/fragdeck_*.deb)
[ -f "$deb" ] || fail "cpack made no fragdeck_*.deb"

# The dependencies come from the programs' libraries.
depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6core6 libqt6gui6 libqt6widgets6 libsodium23; do
    grep -q "$library" <<<"$depends" || fail "Depends lacks $library: $depends"
done
version=$(dpkg-deb -f "$deb" Version)

(cd "$work" && DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq \
    -o DPkg::Lock::Timeout=300 ./fragdeck_*.deb) >"$work/apt.log" 2>&1 ||
    { cat "$work/apt.log"; fail "apt-get install"; }
installed || fail "fragdeck is not installed after apt-get install"

expected=(/usr/bin/fragdeck /usr/bin/fragdeck-run
          "/usr/share/applications/$id.desktop" "/usr/share/metainfo/$id.metainfo.xml"
          "/usr/share/icons/hicolor/scalable/apps/$id.svg"
          /usr/share/man/man1/fragdeck.1.gz /usr/share/man/man1/fragdeck-run.1.gz
          /usr/share/doc/fragdeck/copyright
          /usr/share/doc/fragdeck/examples/plugins/server-extras.fdp
          /usr/share/doc/fragdeck/examples/plugins/server-extras.bmp)
for size in 16 32 48 64 128 256; do
    png="/usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
    expected+=("$png")
    file -b "$png" | grep -q "PNG image data, $size x $size," || fail "$png is no $size x $size PNG"
done
dpkg -L fragdeck >"$work/files"
for path in "${expected[@]}"; do
    grep -qx "$path" "$work/files" || fail "the package does not hold $path"
    [ -f "$path" ] || fail "$path is not installed"
done
[ -x /usr/bin/fragdeck ] && [ -x /usr/bin/fragdeck-run ] || fail "the programs are not executable"

desktop-file-validate "/usr/share/applications/$id.desktop" || fail "desktop entry"
appstreamcli validate --no-net "/usr/share/metainfo/$id.metainfo.xml" || fail "metainfo"
grep -q "<release version=\"$version\"" "/usr/share/metainfo/$id.metainfo.xml" ||
    fail "the metainfo has no release $version"
grep -q "^Icon=$id$" "/usr/share/applications/$id.desktop" || fail "the desktop entry's icon"
for page in fragdeck fragdeck-run; do
    [ "$(man -w "$page")" = "/usr/share/man/man1/$page.1.gz" ] || fail "man does not find $page"
    warnings=$(zcat "/usr/share/man/man1/$page.1.gz" | groff -man -ww -z 2>&1)
    [ -z "$warnings" ] || fail "manual page $page: $warnings"
done
grep -q "GPL-3" /usr/share/doc/fragdeck/copyright || fail "the copyright file names no licence"
cmp -s packaging/plugins/server-extras.fdp /usr/share/doc/fragdeck/examples/plugins/server-extras.fdp ||
    fail "the sample plug-in is not installed byte for byte"

# The installed programs find their libraries, and the window program works in the per-user
# data folder wherever it is started: the first start's message keeps it running meanwhile,
# and a second gives start-up the time to look for its files.
for program in fragdeck fragdeck-run; do
    ! ldd "/usr/bin/$program" | grep -q "not found" || fail "$program misses a library"
done
home=$work/home
mkdir -p "$home/elsewhere"
(cd "$home/elsewhere" && HOME=$home XDG_DATA_HOME=$home/data XDG_CONFIG_HOME=$home/config \
    QT_QPA_PLATFORM=offscreen exec /usr/bin/fragdeck >"$work/fragdeck.log" 2>&1) &
pid=$!
for _ in $(seq 1 100); do
    [ -d "$home/data/fragdeck" ] && break
    sleep 0.1
done
sleep 1
# Killed outright: a first start has nothing to save, and it waits on its message box.
kill -KILL "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
[ -d "$home/data/fragdeck" ] || { cat "$work/fragdeck.log"; fail "no data folder"; }
[ -z "$(ls -A "$home/elsewhere")" ] || fail "fragdeck wrote into the folder it was started in"

# The shortcut program needs neither Qt Widgets nor a display.
! readelf -d /usr/bin/fragdeck-run | grep -q "libQt6Widgets" || fail "fragdeck-run links Qt Widgets"
[ "$(/usr/bin/fragdeck-run --version)" = "fragdeck-run $version" ] || fail "fragdeck-run --version"
mkdir -p "$home/game/id1"
cp /usr/bin/true "$home/game/quake"
printf '%s\r\n' "$home/game/quake" "$home/data/fragdeck" ' 0 ' ' 1 ' ' 0 ' "$home/game/quake2" ' 0 ' \
    Commandline.txt >"$home/data/fragdeck/SETTINGS.DEF"
preview=$(cd "$home/elsewhere" && env -u DISPLAY -u WAYLAND_DISPLAY HOME="$home" \
    XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" /usr/bin/fragdeck-run --print) ||
    fail "fragdeck-run --print"
grep -qx "argv\[0\]: quake" <<<"$preview" || fail "fragdeck-run --print printed: $preview"
[ ! -e "$home/game/id1/FD.cfg" ] || fail "fragdeck-run --print wrote the start-up script"

DEBIAN_FRONTEND=noninteractive $sudo apt-get purge -y -qq -o DPkg::Lock::Timeout=300 \
    fragdeck >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt-get purge"; }
! installed || fail "fragdeck is still installed after apt-get purge"
while read -r path; do
    [ -d "$path" ] && continue
    [ ! -e "$path" ] || fail "$path is left after apt-get purge"
done <"$work/files"
[ ! -e /usr/share/doc/fragdeck ] || fail "/usr/share/doc/fragdeck is left after apt-get purge"
echo "package test: $(basename "$deb") built, installed, checked and purged"
