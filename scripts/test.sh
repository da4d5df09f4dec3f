#!/usr/bin/env bash
# Builds Fragdeck and runs every test, then builds, installs and removes its package.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
ctest --test-dir build --output-on-failure -j"$(nproc)"
bash scripts/package-test.sh build
