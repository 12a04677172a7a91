#!/usr/bin/env bash
# Installs what is missing, builds the Release game and starts it. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
[ -f build/release/build.ninja ] || cmake --preset release >/dev/null
cmake --build --preset release --target ringfall
exec ./build/release/ringfall "$@"
