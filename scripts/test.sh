#!/usr/bin/env bash
# Installs what is missing, builds Brindle and runs every test. The fuzz
# targets are built too, not run (scripts/fuzz.sh runs them, in the same build
# folder), so that a change that breaks them is seen here.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
build_dir=${BRINDLE_BUILD_DIR:-build}
status=0
(cd "$build_dir" && ctest --output-on-failure -j "$(nproc)" --timeout 600) || status=$?

if ! command -v clang++ >/dev/null; then
  echo "The fuzz targets were not built: clang is not installed."
elif bash scripts/fuzz.sh --build-only; then
  echo "The fuzz targets build."
else
  echo "The fuzz targets do not build." >&2
  status=1
fi
exit $status
