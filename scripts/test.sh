#!/usr/bin/env bash
# Installs what is missing, builds Brindle and runs every test. The build
# compiles the fuzz targets' sources too (scripts/fuzz.sh builds and runs the
# targets themselves with clang), so that a change that breaks them is seen.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
build_dir=${BRINDLE_BUILD_DIR:-build}
cd "$build_dir"
ctest --output-on-failure -j "$(nproc)" --timeout 600
