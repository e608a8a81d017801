#!/usr/bin/env bash
# Builds the web version into build-web/ (its page, ready to serve, in build-web/web/):
# the content through the native build's generator (build/resources), the C libraries
# from Debian's sources (scripts/web-deps.sh, once), then the engine, framework, game and
# web host with Emscripten. Prints the CPU time of each step.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${SALON_BUILD_DIR:-$root/build}"
web="${SALON_WEB_BUILD_DIR:-$root/build-web}"
# Debian's emscripten runs its tools on the first node of the PATH; one not from Debian
# needs telling where Debian's node modules are.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

cpu() { # prints "label: N s CPU" for the command that follows
    local label="$1" start end
    shift
    start="$(awk '{print $14+$15+$16+$17}' /proc/$$/stat)"
    "$@"
    end="$(awk '{print $14+$15+$16+$17}' /proc/$$/stat)"
    echo "build-web: $label took $(( (end - start) / $(getconf CLK_TCK) )) s of CPU"
}

if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -DSALON_BUILD_TESTS=ON >/dev/null
fi
cpu "the content" cmake --build "$build" --target salon_assets -j"$(nproc)"
cpu "the web libraries" "$root/scripts/web-deps.sh" "$web/deps" >/dev/null
emcmake cmake -S "$root" -B "$web" -DCMAKE_BUILD_TYPE=Release -DSALON_WEB_DEPS_PREFIX="$web/deps/prefix" \
    -DSALON_WEB_RESOURCES="$build/resources" >/dev/null
cpu "the web build" cmake --build "$web" -j"$(nproc)"
echo "build-web: the page is in $web/web"
