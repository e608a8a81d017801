#!/usr/bin/env bash
# The performance report: builds the benchmarks (Release, -DSALON_BUILD_BENCH=ON) into
# build-perf/, runs every benchmark in bench/ (the play-through's resident memory in a
# process of its own, so the other benchmarks' memory does not count), and writes
#   build-perf/perf-report/perf-table.md              the table for README.md's "## Performance"
#   build-perf/perf-report/frame-time-per-scene.png   the plot of the frame time per scene
#   build-perf/perf-report/*.json                     the raw results
# Each figure stands beside a baseline measured in the same run. Takes a few minutes.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${SALON_PERF_BUILD_DIR:-$root/build-perf}"
out="$build/perf-report"

"$root/scripts/setup.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DSALON_BUILD_BENCH=ON -DSALON_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target salon_bench salon_perfreport salon_assets

export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy EGL_PLATFORM=surfaceless LIBGL_ALWAYS_SOFTWARE=1
export SALON_RESOURCES="$build/resources"
rm -rf "$out"
mkdir -p "$out"
"$build/bench/salon_bench" --benchmark_filter=-BM_PlayThroughResidentMemory \
    --benchmark_out="$out/benchmarks.json" --benchmark_out_format=json
"$build/bench/salon_bench" --benchmark_filter=BM_PlayThroughResidentMemory \
    --benchmark_out="$out/play-through-memory.json" --benchmark_out_format=json
"$build/salon_perfreport" "$out/benchmarks.json" "$out/play-through-memory.json" \
    --table "$out/perf-table.md" --plot "$out/frame-time-per-scene.png"
echo
echo "perf-report: $out/perf-table.md and $out/frame-time-per-scene.png"
