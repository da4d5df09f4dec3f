#!/usr/bin/env bash
# Cross-builds Fragdeck for Windows into build-windows/ (mingw-w64, without the Qt view) and
# runs its tests under Wine. scripts/test.sh calls it after the Linux tests.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-debian.sh
cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-windows -j"$(nproc)"

# A Wine prefix of the build's own, without the Mono and Gecko installers, which would wait
# for a click.
export WINEPREFIX="$PWD/build-windows/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$WINEPREFIX"
# One Wine server for the whole run, so no test program pays for starting its own; started
# before the prefix is made, which would otherwise leave a passing server of its own.
wineserver -p
trap 'wineserver -k' EXIT
wineboot --init >/dev/null 2>&1
ctest --test-dir build-windows --output-on-failure -j"$(nproc)"
