#!/usr/bin/env bash
# Sets up, builds the tests with AddressSanitizer and UndefinedBehaviorSanitizer
# and runs them all through CTest.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/scripts/setup.sh"
# Clones in other folders share the compiler cache.
export CCACHE_BASEDIR="$here" CCACHE_NOHASHDIR=1
build="$here/build/test"
# Each test program runs its tests shuffled in the order this seed gives
# (0 to 99999); the log names the seed, so a failing order can be run again.
seed="${ZOL_TEST_SEED:-2}"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZOL_SANITIZE=ON -DZOL_TEST_SEED="$seed" >/dev/null
cmake --build "$build"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd "$build"
echo "Test programs run their tests shuffled with seed $seed (ZOL_TEST_SEED=N ./test.sh for another order;"
echo "one program alone: GTEST_SHUFFLE=1 GTEST_RANDOM_SEED=$seed build/test/tests/<name>/<name>_tests)"
ctest --output-on-failure -j "$(nproc)"
