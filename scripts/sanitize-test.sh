#!/usr/bin/env bash
# Builds the whole tree with AddressSanitizer (leak checking on) and UndefinedBehaviorSanitizer
# into build-asan/ and runs every test there. Extra ctest arguments pass through.
#   scripts/sanitize-test.sh [-R PATTERN ...]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${SALON_ASAN_BUILD_DIR:-$root/build-asan}"
jobs="$(nproc)"

# The regular build's compiler (GCC): the generated content must come out byte for byte the
# same, or the reference frames would not hold (clang's content generator draws a few
# pictures differently). GCC leaves float-to-integer overflow out of "undefined"; a file can
# hold any number, so it is asked for.
cmake -S "$root" -B "$build" -DSALON_BUILD_TESTS=ON -DSALON_SANITIZE=ON -DSALON_WERROR=ON \
    -DCMAKE_CXX_FLAGS="-fsanitize=float-cast-overflow -fno-sanitize-recover=float-cast-overflow" >/dev/null
source "$root/scripts/sanitizers/env.sh"
cmake --build "$build" -j"$jobs"
cd "$build"
ctest --output-on-failure -j"$jobs" "$@"
