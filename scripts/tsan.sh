#!/usr/bin/env bash
# Builds the tests with ThreadSanitizer in a folder of their own (build-tsan, or
# $BRINDLE_TSAN_BUILD_DIR) and runs the imaging and printing tests on several
# worker threads. Not part of the test run; any report of a data race fails it.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BRINDLE_TSAN_BUILD_DIR:-build-tsan}
jobs=${BRINDLE_JOBS:-$(nproc)}
source scripts/lib/ccache.sh
flags="-fsanitize=thread -g -O1"
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRINDLE_BUILD_BENCHMARKS=OFF \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=thread" \
  "${launcher[@]}" >/dev/null
# The build runs generators built with the same flags: they get the same suppressions.
export TSAN_OPTIONS="suppressions=$PWD/scripts/tsan.supp ${TSAN_OPTIONS:-}"
cmake --build "$build_dir" -j "$jobs" --target tests_platform tests_foundation tests_model tests_workbench

# Imaging and printing: the pool, the picture routines, the picture element,
# card pictures, the print run and the print-shop pictures.
export BRINDLE_THREADS=${BRINDLE_THREADS:-4}
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 $TSAN_OPTIONS"
export QT_QPA_PLATFORM=offscreen
run() {
  echo "== $1 $2"
  "$build_dir/bin/$1" --gtest_filter="$2"
}
run tests_platform 'Workers.*:Bitmap.*:SavePoint.*'
run tests_foundation 'GaussianBlur.*:Blend*.*:PdfWriter.*'
run tests_model 'Picture*.*:Thumbnail.*:ElementFiles.*'
run tests_workbench 'PrintingTest.*:PrintSpoolTest.*:MakeUpImages*.*'
echo "ThreadSanitizer found no data race."
