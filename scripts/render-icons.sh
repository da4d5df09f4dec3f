#!/usr/bin/env bash
# Renders the icon's PNG sizes from its SVG into packaging/icons/hicolor (needs rsvg-convert,
# from librsvg2-bin). The PNGs are kept in the repository so that building needs no renderer.
set -euo pipefail
cd "$(dirname "$0")/../packaging/icons"
id=io.github.fragdeck.Fragdeck
for size in 16 32 48 64 128 256; do
    mkdir -p "hicolor/${size}x${size}/apps"
    rsvg-convert -w "$size" -h "$size" "$id.svg" -o "hicolor/${size}x${size}/apps/$id.png"
done
