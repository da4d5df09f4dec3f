#!/usr/bin/env bash
# Installs what building and testing Fragdeck needs on Debian 12, only what is missing.
set -euo pipefail

# quakespasm and fteqcc run the real-engine tests on generated game data; qstat checks the
# server stand-ins from outside; libsm-dev builds the stand-in session manager of the session
# tests; openbox is the window manager the windows are looked at under.
packages=(build-essential cmake pkg-config libgtest-dev libgmock-dev libbenchmark-dev
          qt6-base-dev libsodium-dev xvfb xauth x11-utils imagemagick darkplaces-server
          xdotool dpkg-dev file desktop-file-utils appstream man-db libx11-dev libxdamage-dev
          fonts-liberation g++-mingw-w64-x86-64 googletest wine wine64
          quakespasm fteqcc qstat libsm-dev openbox)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
