#!/usr/bin/env bash
# Installs what is missing, builds the sanitized test build and runs every test with CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
# Configured anew when the presets changed since (their settings then reach the build).
if [ ! -f build/test/build.ninja ] || [ CMakePresets.json -nt build/test/CMakeCache.txt ]; then
  cmake --preset test >/dev/null
fi
# Start no new compile while the machine is already loaded past its cores (shared machines).
cmake --build --preset test -- -l "$(( $(nproc) + 2 ))"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
unset DISPLAY
ctest --preset test "$@"
