#!/usr/bin/env bash
# Installs what is missing, builds (warnings as errors), counts the engine's rules
# (scripts/check-engine-rules.sh) and runs every test (unit and end-to-end); then clang-tidy over
# src/ and tools/ (scripts/tidy.sh), the web build in headless Chromium, the same suite built with
# the sanitizers (scripts/sanitize-test.sh, build-asan/) and a fuzz smoke run of every input reader
# (scripts/fuzz-smoke.sh, build-fuzz/). Ends with a summary whose last line is "N passed, N failed"
# over all of it. SALON_TEST_QUICK=1 stops after the first test stage.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${SALON_BUILD_DIR:-$root/build}"
logs="$build/test-logs"
"$root/scripts/setup.sh"
build_start=$SECONDS
"$root/scripts/build.sh"
mkdir -p "$logs"

summary=()
times=("build $((SECONDS - build_start)) s")
passed=0
failed=0

# Adds a ctest run's counts from its closing line ("97% tests passed, 3 tests failed out of 120").
count_ctest() {
    local label="$1" log="$2" line p f
    line="$(grep -E '[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -1 || true)"
    if [ -z "$line" ]; then
        summary+=("$label: did not run to the end (see $log)")
        failed=$((failed + 1))
        return
    fi
    f="$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1/' <<<"$line")"
    p=$(( $(sed -E 's/.* failed out of ([0-9]+).*/\1/' <<<"$line") - f ))
    passed=$((passed + p))
    failed=$((failed + f))
    summary+=("$label: $p passed, $f failed")
}

stage() {
    local name="$1"
    shift
    local start=$SECONDS
    echo "=== $name"
    set +e
    "$@" 2>&1 | tee "$logs/$name.log"
    local rc=${PIPESTATUS[0]}
    set -e
    echo "=== $name: exit $rc after $((SECONDS - start)) s"
    times+=("$name $((SECONDS - start)) s")
    return 0
}

# The engine's own rules, counted (scripts/check-engine-rules.sh): one check, passed or failed.
stage engine-rules "$root/scripts/check-engine-rules.sh"
if grep -q '^engine rules: passed$' "$logs/engine-rules.log"; then
    passed=$((passed + 1))
    summary+=("engine rules (hand counting, folder order): passed")
else
    failed=$((failed + 1))
    summary+=("engine rules (hand counting, folder order): FAILED (see $logs/engine-rules.log)")
fi

stage tests bash -c "cd '$build' && ctest --output-on-failure -j'$(nproc)'"
count_ctest "unit and end-to-end tests" "$logs/tests.log"

if [ "${SALON_TEST_QUICK:-0}" != 1 ]; then
    # clang-tidy's checks (.clang-tidy) over src/ and tools/; sources unchanged since they last passed are skipped.
    stage tidy "$root/scripts/tidy.sh" "$build"
    tidy_line="$(grep -E '^tidy: ' "$logs/tidy.log" | tail -1 || true)"
    if [[ "$tidy_line" =~ ^tidy:\ ([0-9]+)\ sources:.*\ ([0-9]+)\ with\ findings ]]; then
        passed=$((passed + BASH_REMATCH[1] - BASH_REMATCH[2]))
        failed=$((failed + BASH_REMATCH[2]))
        summary+=("clang-tidy over src/ and tools/: ${tidy_line#tidy: }")
    elif [[ "$tidy_line" == "tidy: skipped"* ]]; then
        summary+=("clang-tidy: ${tidy_line#tidy: }")
    else
        failed=$((failed + 1))
        summary+=("clang-tidy: did not run to the end (see $logs/tidy.log)")
    fi

    # The web build in headless Chromium (scripts/web-test.sh).
    stage web "$root/scripts/web-test.sh"
    web_line="$(grep -E '^web tests: ' "$logs/web.log" | tail -1 || true)"
    if [[ "$web_line" =~ ^web\ tests:\ ([0-9]+)\ passed,\ ([0-9]+)\ failed ]]; then
        passed=$((passed + BASH_REMATCH[1]))
        failed=$((failed + BASH_REMATCH[2]))
        summary+=("the web build in headless Chromium: ${BASH_REMATCH[1]} passed, ${BASH_REMATCH[2]} failed")
    elif [[ "$web_line" == "web tests: skipped"* ]]; then
        summary+=("the web build: ${web_line#web tests: }")
    else
        failed=$((failed + 1))
        summary+=("the web build: did not run to the end (see $logs/web.log)")
    fi

    stage sanitizers "$root/scripts/sanitize-test.sh"
    count_ctest "the same tests under AddressSanitizer (leaks too) and UndefinedBehaviorSanitizer" "$logs/sanitizers.log"

    stage fuzz "$root/scripts/fuzz-smoke.sh"
    fuzz_lines="$(sed -n -E 's/^fuzz: ([a-z]+: )/\1/p' "$logs/fuzz.log")"
    fuzz_ok="$(grep -c 'no finding$' <<<"$fuzz_lines" || true)"
    fuzz_bad="$(grep -c 'FINDING' <<<"$fuzz_lines" || true)"
    [ -n "$fuzz_lines" ] || fuzz_bad=1
    passed=$((passed + fuzz_ok))
    failed=$((failed + fuzz_bad))
    summary+=("fuzz smoke run: ${fuzz_lines//$'\n'/; }")
fi

echo
echo "=== summary"
for line in "${summary[@]}"; do echo "$line"; done
# Tests that measure something (frames compared, events played, memory) leave one line each here.
for figures in "$build"/figures/*.txt; do
    if [ -f "$figures" ]; then sed 's/^/figures: /' "$figures"; fi
done
echo "stage times: $(IFS=,; echo "${times[*]}" | sed 's/,/, /g')"
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
