#!/usr/bin/env bash
# Builds a fuzz target with clang and libFuzzer in the one fuzz build that all
# targets share and runs it for a bounded time. Exit 77 (skipped) without clang.
#   run_fuzz.sh SOURCE_DIR BUILD_DIR [SECONDS [TARGET TARGET_DIR]]
# TARGET_DIR is the target's folder below SOURCE_DIR; its seeds/ start the corpus.
set -euo pipefail
src="$1"
build="$2/clang-fuzz"
seconds="${3:-20}"
target="${4:-translator_fuzz}"
folder="${5:-tests/language/fuzz}"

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
cp "$src/$folder/seeds/"* "$corpus/"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
"$build/$folder/$target" -max_total_time="$seconds" -timeout=5 \
  -rss_limit_mb=2048 -max_len=512 -print_final_stats=1 "$corpus"
