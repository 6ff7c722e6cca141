#!/usr/bin/env bash
# Builds a fuzz target with clang and libFuzzer in the one fuzzing build that
# all targets share, and runs it for a bounded time from its seeds. Exit 77
# (skipped) without clang; a finding exits 1 (libFuzzer's own 77 would read
# as skipped).
#   run_fuzz.sh SOURCE_DIR BUILD_DIR [SECONDS] [TARGET SEED_DIR [MAX_LEN]]
set -euo pipefail
src="$1"
build="$2/clang-fuzz"
seconds="${3:-20}"
target="${4:-translator_fuzz}"
seeds="${5:-$src/tests/language/fuzz/seeds}"
max_len="${6:-512}"

if ! command -v clang++ >/dev/null 2>&1; then
  echo "clang++ is not installed: the fuzz run is skipped"
  exit 77
fi

# Targets may be run side by side; their build of the shared tree goes one at a time.
mkdir -p "$build"
(
  flock 9
  cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
    -DZOL_SANITIZE=ON -DZOL_UI=OFF -DZOL_TESTS=OFF -DZOL_FUZZ=ON >/dev/null
  cmake --build "$build" --target "$target"
) 9>"$build/.build-lock"

corpus="$build/corpus-$target"
mkdir -p "$corpus"
cp "$seeds/"* "$corpus/"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# An input is a hang only well past what the sanitized, instrumented build
# needs on a busy machine: a fuzzed Martin-Hou fluid's (h,s) search takes
# 4 s here alone, a few milliseconds in a release build.
"$(find "$build/tests" -type f -name "$target" | head -n 1)" -max_total_time="$seconds" -timeout=25 \
  -rss_limit_mb=2048 -max_len="$max_len" -print_final_stats=1 \
  -error_exitcode=1 -timeout_exitcode=1 "$corpus"
