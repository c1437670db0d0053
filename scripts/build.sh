#!/usr/bin/env bash
# Configures and builds Brindle into ./build (or $BRINDLE_BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BRINDLE_BUILD_DIR:-build}
jobs=$(nproc)
source scripts/lib/ccache.sh
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=${BRINDLE_BUILD_TYPE:-RelWithDebInfo} "${launcher[@]}" "$@" >/dev/null
cmake --build "$build_dir" -j "$jobs"
