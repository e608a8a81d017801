#!/usr/bin/env bash
# Regenerates the reference frames: runs every tests/e2e/reference/*.script through the
# headless host and replaces tests/e2e/reference/frames/<script>/ with what it drew, and
# records the GL renderer and version that drew them in frames/RENDERER.txt.
# LOOK at the new pictures before committing them: they become the truth the tests hold to.
#   scripts/update-reference-frames.sh [SCRIPT_NAME...]   (default: every script)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${SALON_BUILD_DIR:-$root/build}"
reference="$root/tests/e2e/reference"

cmake -S "$root" -B "$build" -DSALON_BUILD_TESTS=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target salon salon_framecompare salon_assets

export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy EGL_PLATFORM=surfaceless LIBGL_ALWAYS_SOFTWARE=1
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
    for script in "$reference"/*.script; do names+=("$(basename "$script" .script)"); done
fi
for name in "${names[@]}"; do
    out="$reference/frames/$name"
    rm -rf "$out"
    mkdir -p "$out"
    gallery="$(mktemp -d)"
    "$build/salon" --headless --script "$reference/$name.script" --shots "$out" --storage "$gallery"
    rm -rf "$gallery"
done
"$build/salon_framecompare" glinfo | tee "$reference/frames/RENDERER.txt"
du -sh "$reference/frames"
