#!/usr/bin/env bash
# Builds the libFuzzer harnesses with clang (AddressSanitizer and UndefinedBehaviorSanitizer)
# into build-fuzz/ and runs each over a fixed number of inputs, starting from its seed corpus
# with its dictionary. Prints "fuzz: NAME: N inputs, no finding" per harness; on a finding it
# names the saved input (add it to fuzz/NAME/regressions/ once fixed) and exits 1.
#   scripts/fuzz-smoke.sh [RUNS]        RUNS defaults to 10000; SALON_FUZZ_SEED picks the seed (1)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${SALON_FUZZ_BUILD_DIR:-$root/build-fuzz}"
runs="${1:-10000}"
seed="${SALON_FUZZ_SEED:-1}"
harnesses=(csv plist settings script)

cmake -S "$root" -B "$build" -DSALON_BUILD_FUZZ=ON -DSALON_BUILD_TESTS=OFF -DSALON_WERROR=ON \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j"$(nproc)" --target salon_fuzz
source "$root/scripts/sanitizers/env.sh"

status=0
for name in "${harnesses[@]}"; do
    # A fresh working corpus each time: the run depends on the seed corpus and the seed alone.
    work="$build/fuzz-work/$name"
    artifacts="$build/fuzz-findings/$name"
    rm -rf "$work"
    mkdir -p "$work" "$artifacts"
    out="$build/fuzz-work/$name.log"
    if "$build/fuzz/fuzz_$name" -runs="$runs" -seed="$seed" -dict="$root/fuzz/$name.dict" \
        -timeout=30 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$artifacts/" \
        "$work" "$root/fuzz/$name/corpus" >"$out" 2>&1; then
        done_runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$out" | tail -1)"
        echo "fuzz: $name: ${done_runs:-?} inputs, no finding"
    else
        status=1
        tail -40 "$out"
        echo "fuzz: $name: FINDING after $(grep -c . "$out") log lines; inputs saved in $artifacts:"
        ls "$artifacts"
    fi
done
exit $status
