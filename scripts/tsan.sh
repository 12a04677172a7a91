#!/usr/bin/env bash
# Builds the tests whose code crosses threads (the audio mixer and its device thread, native
# messages posted from other threads, web requests on their worker thread against the threaded
# loopback server, downloads into files and sinks from that worker, the per-thread regex match
# state, the preferences store's background copy of its log into its file) with
# ThreadSanitizer in build/tsan, and runs them. A data race fails the test that met it; only
# races inside third-party libraries' own code may be listed in tests/tsan.supp.
#   scripts/tsan.sh [CTEST ARGS...]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh tsan
# Configured anew when the presets changed since (their settings then reach the build).
if [ ! -f build/tsan/build.ninja ] || [ CMakePresets.json -nt build/tsan/CMakeCache.txt ]; then
  cmake --preset tsan >/dev/null
fi
# Start no new compile while the machine is already loaded past its cores (shared machines).
cmake --build --preset tsan -- -l "$(( $(nproc) + 2 ))"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
unset DISPLAY
ctest --preset tsan "$@"
