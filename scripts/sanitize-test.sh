#!/usr/bin/env bash
# Builds the whole tree with AddressSanitizer (leak checking on) and UndefinedBehaviorSanitizer
# into build-asan/ and runs every test there. Extra ctest arguments pass through.
#   scripts/sanitize-test.sh [-R PATTERN ...]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${SALON_ASAN_BUILD_DIR:-$root/build-asan}"
jobs="$(nproc)"

# Clang, while the regular build is GCC: a second compiler's warnings and checks, and its
# "undefined" includes float-to-integer overflow (a file can hold any number).
cmake -S "$root" -B "$build" -DSALON_BUILD_TESTS=ON -DSALON_SANITIZE=ON \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
source "$root/scripts/sanitizers/env.sh"
cmake --build "$build" -j"$jobs"
cd "$build"
ctest --output-on-failure -j"$jobs" "$@"
