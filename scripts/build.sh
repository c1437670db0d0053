#!/usr/bin/env bash
# Configures and builds Brindle into ./build (or $BRINDLE_BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BRINDLE_BUILD_DIR:-build}
jobs=$(nproc)
launcher=()
# A compiler cache, where one is installed, spares rebuilding what did not change.
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=${BRINDLE_BUILD_TYPE:-RelWithDebInfo} "${launcher[@]}" "$@" >/dev/null
cmake --build "$build_dir" -j "$jobs"
