#!/usr/bin/env bash
# The performance report: builds the benchmarks (Release, -DSALON_BUILD_BENCH=ON) into
# build-perf/, runs every benchmark in bench/ (the play-through's resident memory in a
# process of its own, so the other benchmarks' memory does not count, as is each device frame
# size's spa frame and each album size; the desktop window's under Xvfb with
# bench/desktop-play-memory.sh, a play-through and a long spa visit, and its idle CPU with
# bench/desktop-idle.sh), and writes
#   build-perf/perf-report/perf-table.md              the table for README.md's "## Performance"
#   build-perf/perf-report/frame-time-per-scene.png   the plot of the frame time per scene
#   build-perf/perf-report/*.json                     the raw results
# Each figure stands beside a baseline measured in the same run. Takes a few minutes.
#   scripts/perf-report.sh [--update-readme]
# --update-readme also puts the table into README.md's "## Performance" section and the
# plot into docs/performance/, for committing.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${SALON_PERF_BUILD_DIR:-$root/build-perf}"
out="$build/perf-report"

"$root/scripts/setup.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DSALON_BUILD_BENCH=ON -DSALON_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target salon_bench salon_bare_window salon_perfreport salon_assets salon

# The rasteriser's threads count in the CPU time; the report names how many there were.
export LP_NUM_THREADS="${LP_NUM_THREADS:-4}"
export SDL_AUDIODRIVER=dummy EGL_PLATFORM=surfaceless LIBGL_ALWAYS_SOFTWARE=1
export SALON_RESOURCES="$build/resources"
rm -rf "$out"
mkdir -p "$out"
SDL_VIDEODRIVER=dummy "$build/bench/salon_bench" \
    --benchmark_filter='-BM_PlayThroughResidentMemory|BM_AlbumResidentMemory|BM_AlbumAtSize|BM_SpaFrameAtSize' \
    --benchmark_out="$out/benchmarks.json" --benchmark_out_format=json
frame_sizes=()
for size in 1080x1920 2160x3840; do
    SDL_VIDEODRIVER=dummy "$build/bench/salon_bench" --benchmark_filter="BM_SpaFrameAtSize/$size/" \
        --benchmark_out="$out/frame-$size.json" --benchmark_out_format=json
    frame_sizes+=("$out/frame-$size.json")
done
SDL_VIDEODRIVER=dummy "$build/bench/salon_bench" --benchmark_filter=BM_PlayThroughResidentMemory \
    --benchmark_out="$out/play-through-memory.json" --benchmark_out_format=json
SDL_VIDEODRIVER=dummy "$build/bench/salon_bench" --benchmark_filter=BM_AlbumResidentMemory \
    --benchmark_out="$out/album-memory.json" --benchmark_out_format=json
album_sizes=()
for pictures in 10 100 5000; do
    SDL_VIDEODRIVER=dummy "$build/bench/salon_bench" --benchmark_filter="BM_AlbumAtSize/$pictures/" \
        --benchmark_out="$out/album-$pictures.json" --benchmark_out_format=json
    album_sizes+=("$out/album-$pictures.json")
done
"$root/bench/desktop-play-memory.sh" "$build/salon" "$out/desktop-play-memory.json"
"$root/bench/desktop-play-memory.sh" "$build/salon" "$out/desktop-spa-memory.json" "$root/tests/e2e/spa_tour.script"
"$root/bench/desktop-idle.sh" "$build/salon" "$build/bench/salon_bare_window" "$out/desktop-idle.json"
"$build/salon_perfreport" "$out/benchmarks.json" "$out/play-through-memory.json" "$out/desktop-play-memory.json" \
    "$out/desktop-spa-memory.json" "$out/desktop-idle.json" "$out/album-memory.json" "${album_sizes[@]}" "${frame_sizes[@]}" \
    --table "$out/perf-table.md" --plot "$out/frame-time-per-scene.png"
echo
echo "perf-report: $out/perf-table.md and $out/frame-time-per-scene.png"

if [ "${1:-}" = "--update-readme" ]; then
    mkdir -p "$root/docs/performance"
    cp "$out/frame-time-per-scene.png" "$root/docs/performance/frame-time-per-scene.png"
    section="$out/readme-section.md"
    {
        echo "## Performance"
        echo
        echo "\`scripts/perf-report.sh\` builds the benchmarks (Release, \`-DSALON_BUILD_BENCH=ON\`) into"
        echo "\`build-perf/\`, runs every benchmark in \`bench/\` and writes this table and the plot into"
        echo "\`build-perf/perf-report/\` (\`--update-readme\` puts them here). Every figure stands beside"
        echo "a baseline measured in the same run; the ratio is figure / baseline. Scene frames are"
        echo "640x960, drawn by the software rasteriser with the GL finished after each frame, timed as"
        echo "the process's CPU time (the rasteriser's threads included, \`LP_NUM_THREADS\` named below),"
        echo "which a shared machine's load moves far less than wall time; the ratios move less still."
        echo "Fill is the pixels blended per frame (render targets included) in full screens; opaque"
        echo "fill, the pixels written without blending. Each scene frame stands beside bare GL calls"
        echo "drawing that scene's own blended and opaque screens as full-screen quads on the same"
        echo "rasteriser, in turns with the scene's frames (medians): the ratio is what the engine costs"
        echo "above the pixels it must draw. The yardstick samples its picture smoothly, as pictures are by"
        echo "default; the engine reads the one nearest texel where a picture lands texel for pixel on whole"
        echo "pixels (the pixels smooth sampling gives there, at a quarter of the texel reads), which is"
        echo "most of a spa page's fill."
        echo
        cat "$out/perf-table.md"
        echo
        echo "![Frame time per scene](docs/performance/frame-time-per-scene.png)"
        echo
        echo "Memory over a long play: \`LP_NUM_THREADS=4 build/salon_soak --seed 1 --events 100000\` plays 100,000"
        echo "random taps, drags, back keys and background trips over every scene and fails when the"
        echo "memory on entering the home screen (the old scene purged, the heap trimmed) is more than"
        echo "5 % higher in the second half of the events after event 10,000 than in the first (medians),"
        echo "or when it goes above 300 MB; the peaks are reported beside it (CI plays 2,000 events twice,"
        echo "too few for the home entries, so there the peak after event 1,000 must stay within 5 % of"
        echo "the peak before it; the test command's summary prints their memory)."
        if [ -f "$root/docs/performance/soak-run.md" ]; then
            echo
            cat "$root/docs/performance/soak-run.md"
        fi
    } >"$section"
    # Replace the section (up to the next "## " heading), or append it.
    awk -v section="$section" '
        BEGIN { while ((getline line < section) > 0) text = text line "\n" }
        /^## Performance$/ { printf "%s", text; skipping = 1; done = 1; next }
        skipping && /^## / { skipping = 0; print ""; }
        !skipping { print }
        END { if (!done) printf "\n%s", text }
    ' "$root/README.md" >"$out/README.md"
    cp "$out/README.md" "$root/README.md"
    echo "perf-report: README.md's performance section and docs/performance/frame-time-per-scene.png updated"
fi
