#!/usr/bin/env bash
# Sets up, builds a release build and starts ZOL: ./run.sh [document or macro file]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/scripts/setup.sh"
# Clones in other folders share the compiler cache.
export CCACHE_BASEDIR="$here" CCACHE_NOHASHDIR=1
cmake -S "$here" -B "$here/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZOL_TESTS=OFF >/dev/null
cmake --build "$here/build/release" --target zol
exec "$here/build/release/app/zol" "$@"
