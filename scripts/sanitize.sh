#!/usr/bin/env bash
# Builds Brindle with AddressSanitizer and UndefinedBehaviorSanitizer into
# ./build-sanitize (or $BRINDLE_SANITIZE_BUILD_DIR) and runs every test there.
# Not part of the test run. Extra arguments go to ctest (for example -R Bmp).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build_dir=${BRINDLE_SANITIZE_BUILD_DIR:-build-sanitize}
source scripts/lib/ccache.sh
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRINDLE_SANITIZE=ON \
  -DBRINDLE_BUILD_BENCHMARKS=OFF "${launcher[@]}" >/dev/null
jobs=${BRINDLE_JOBS:-$(nproc)}
# The build runs instrumented generators; what they keep to their end is no leak of ours.
ASAN_OPTIONS=detect_leaks=0 cmake --build "$build_dir" -j "$jobs"
# Leaks are not looked for: Qt, fontconfig and the X libraries keep memory to
# the end of the process on purpose, and would bury anything of ours.
# Strict string checks are left off: they take strndup's bound for the length
# read, and the X keyboard library calls it with a bound past a shorter string.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:detect_stack_use_after_return=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
cd "$build_dir"
ctest --output-on-failure -j "$jobs" --timeout 1800 "$@"
