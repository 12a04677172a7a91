#!/usr/bin/env bash
# Installs what is missing, builds the sanitized test build and runs every test with CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
[ -f build/test/build.ninja ] || cmake --preset test >/dev/null
cmake --build --preset test
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
unset DISPLAY
ctest --preset test "$@"
