#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer and UBSan) and runs each one for a
# short fixed time over its seed corpus in tests/fuzz/corpus, and the scene target over the
# game's own scenes and templates as well. The seeds are only read; inputs that make a target
# fail are kept in build/fuzz/crashes. A fixed seed and a fixed count
# of inputs (FUZZ_RUNS, 40000 by default) keep a run repeatable; SECONDS bounds each target.
#   scripts/fuzz.sh [SECONDS] [TARGET...]     (20 seconds a target by default)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
runs=${FUZZ_RUNS:-40000}
shift || true
bash scripts/deps.sh fuzz
# Configured anew when the presets changed since (their settings then reach the build).
if [ ! -f build/fuzz/build.ninja ] || [ CMakePresets.json -nt build/fuzz/CMakeCache.txt ]; then
  cmake --preset fuzz >/dev/null
fi
cmake --build --preset fuzz --target fuzz_all
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
unset DISPLAY

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for bin in build/fuzz/fuzz/fuzz_*; do targets+=("$(basename "$bin")"); done
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p build/fuzz/crashes
clean=0
broken=()
# Data the game ships that a target reads as outside input: more seeds, taken as they stand.
shipped_seeds() {
  case $1 in
    fuzz_scene) echo assets/scenes assets/templates ;;
  esac
}
for name in "${targets[@]}"; do
  mkdir -p "$work/$name"
  seeds=tests/fuzz/corpus/$name
  [ -d "$seeds" ] || seeds=
  seeds="$seeds $(shipped_seeds "$name")"
  # New inputs go to the scratch folder only.
  if build/fuzz/fuzz/"$name" -seed=1 -runs="$runs" -max_total_time="$seconds" -timeout=25 \
      -rss_limit_mb=2048 \
      -max_len=65536 -print_final_stats=1 -artifact_prefix=build/fuzz/crashes/"$name"- \
      "$work/$name" $seeds >"$work/$name.log" 2>&1; then
    done_runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/$name.log" | grep -o '[0-9]*$')
    echo "fuzz $name: clean after ${done_runs:-?} inputs"
    clean=$((clean + 1))
  else
    echo "fuzz $name: FAILED"
    grep -E 'ERROR|SUMMARY|==[0-9]+==|runtime error|Test unit written' "$work/$name.log" | head -20
    broken+=("$name")
  fi
done
echo "fuzz: ${clean} targets clean, ${#broken[@]} with findings ${broken[*]:-}"
[ ${#broken[@]} -eq 0 ]
