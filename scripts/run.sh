#!/usr/bin/env bash
# Installs what is missing, builds Brindle and starts it. Arguments go to the
# program (files given to it are imported into the storage).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Brindle is a desktop program and needs a graphical display, but this session has none" >&2
  echo "(neither DISPLAY nor WAYLAND_DISPLAY is set). Run this command in a desktop session." >&2
  exit 1
fi
bash scripts/install-deps.sh
bash scripts/build.sh
build_dir=${BRINDLE_BUILD_DIR:-build}
exec "$build_dir/bin/br" "$@"
