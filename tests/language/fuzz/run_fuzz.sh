#!/usr/bin/env bash
# The one clang fuzzing build that all fuzz targets share, and a bounded run of
# one target from its seeds. Exit 77 (skipped) without clang; a finding exits 1
# (libFuzzer's own 77 would read as skipped).
#   run_fuzz.sh --build SOURCE_DIR BUILD_DIR
#       builds every fuzz target (CTest runs this once, as the fixture of the
#       fuzz tests, so that their time limits cover only their runs)
#   run_fuzz.sh [--prebuilt] SOURCE_DIR BUILD_DIR [SECONDS] [TARGET SEED_DIR [MAX_LEN]]
#       runs one target, building it first unless --prebuilt says the
#       fixture has (by hand, without --prebuilt, the target is brought up to
#       date before a longer run)
set -euo pipefail
mode=run
case "${1:-}" in
  --build) mode=build; shift ;;
  --prebuilt) mode=prebuilt; shift ;;
esac
src="$1"
build="$2/clang-fuzz"
seconds="${3:-20}"
target="${4:-translator_fuzz}"
seeds="${5:-$src/tests/language/fuzz/seeds}"
max_len="${6:-512}"

if ! command -v clang++ >/dev/null 2>&1; then
  echo "clang++ is not installed: the fuzz run is skipped"
  [ "$mode" = build ] && exit 0
  exit 77
fi

# Builds TARGETS in the shared tree; runs by hand may overlap, so one at a time.
build_tree() {
  mkdir -p "$build"
  (
    flock 9
    cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
      -DZOL_SANITIZE=ON -DZOL_UI=OFF -DZOL_TESTS=OFF -DZOL_FUZZ=ON >/dev/null
    cmake --build "$build" "$@"
  ) 9>"$build/.build-lock"
}

if [ "$mode" = build ]; then
  build_tree
  exit 0
fi
[ "$mode" = run ] && build_tree --target "$target"

binary="$(find "$build/tests" -type f -name "$target" 2>/dev/null | head -n 1)"
if [ -z "$binary" ]; then
  echo "The fuzz build holds no $target: build it with $0 --build $src $2"
  exit 1
fi

corpus="$build/corpus-$target"
mkdir -p "$corpus"
cp "$seeds/"* "$corpus/"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# An input is a hang only well past what the sanitized, instrumented build
# needs on a busy machine: a fuzzed Martin-Hou fluid's (h,s) search takes
# 4 s here alone, a few milliseconds in a release build.
"$binary" -max_total_time="$seconds" -timeout=60 \
  -rss_limit_mb=2048 -max_len="$max_len" -print_final_stats=1 \
  -error_exitcode=1 -timeout_exitcode=1 "$corpus"
