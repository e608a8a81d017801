#!/usr/bin/env bash
# Configures and builds the project (tests included) into build/ under the project root,
# warnings as errors.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${SALON_BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build" -DSALON_BUILD_TESTS=ON -DSALON_WERROR=ON
cmake --build "$build" -j"$(nproc)"
