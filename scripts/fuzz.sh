#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang into ./build-fuzz (or
# $BRINDLE_FUZZ_BUILD_DIR), every library instrumented with AddressSanitizer
# and UndefinedBehaviorSanitizer, seeds each target's corpus with
# fuzz/make-corpus.py, and runs each target for the given number of seconds.
#
#   bash scripts/fuzz.sh [seconds per target, default 60] [--parallel] [target...]
#   bash scripts/fuzz.sh --build-only
#
# With --parallel the targets run all at once instead of one after another;
# with --build-only they are built and not run. (The ordinary build compiles
# the targets' sources too, so that a change that breaks them is seen there.)
# Inputs that crash land in build-fuzz/findings/<target>/. Not part of the tests.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=60
parallel=0
build_only=0
targets=()
for argument in "$@"; do
  case "$argument" in
    --parallel) parallel=1 ;;
    --build-only) build_only=1 ;;
    ''|*[!0-9]*) targets+=("$argument") ;;
    *) seconds=$argument ;;
  esac
done

bash scripts/install-deps.sh
# What building with clang and libFuzzer needs beyond the project's own packages.
needed=()
for p in clang libclang-rt-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || needed+=("$p")
done
if [ ${#needed[@]} -gt 0 ]; then
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${needed[@]}"
fi

build_dir=${BRINDLE_FUZZ_BUILD_DIR:-build-fuzz}
source scripts/lib/ccache.sh
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DBRINDLE_FUZZ_INSTRUMENT=ON \
  -DBRINDLE_BUILD_TESTS=OFF -DBRINDLE_BUILD_BENCHMARKS=OFF "${launcher[@]}" >/dev/null
# The build runs instrumented generators; what they keep to their end is no leak of ours.
ASAN_OPTIONS=detect_leaks=0 cmake --build "$build_dir" --target fuzz_all -j "${BRINDLE_JOBS:-$(nproc)}"
if [ $build_only -eq 1 ]; then
  exit 0
fi

corpus=$build_dir/corpus
python3 fuzz/make-corpus.py "$corpus"
if [ ${#targets[@]} -eq 0 ]; then
  for program in "$build_dir"/bin/fuzz_*; do targets+=("$(basename "$program" | sed 's/^fuzz_//')"); done
fi

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export QT_QPA_PLATFORM=offscreen
# The targets' scratch files stay inside the build folder.
export TMPDIR=$PWD/$build_dir/tmp
mkdir -p "$TMPDIR"

run_one() {
  local target=$1
  local findings=$build_dir/findings/$target
  mkdir -p "$findings" "$corpus/$target"
  local status=0
  "$build_dir/bin/fuzz_$target" -max_total_time="$seconds" -rss_limit_mb=2560 -timeout=25 \
    -artifact_prefix="$findings/" "$corpus/$target" >"$build_dir/findings/$target.log" 2>&1 || status=$?
  local runs
  runs=$(grep -o 'Done [0-9]* runs' "$build_dir/findings/$target.log" | tail -1 || true)
  if [ $status -eq 0 ]; then
    echo "$target: ${runs:-no summary}, no crash"
  else
    echo "$target: FAILED (status $status), see $build_dir/findings/$target.log"
  fi
  return $status
}

failed=0
if [ $parallel -eq 1 ]; then
  pids=()
  for target in "${targets[@]}"; do run_one "$target" & pids+=($!); done
  for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
else
  for target in "${targets[@]}"; do run_one "$target" || failed=1; done
fi
exit $failed
