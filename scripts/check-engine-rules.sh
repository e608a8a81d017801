#!/usr/bin/env bash
# Counts what the engine's own rules forbid and fails when a count grows past its limit:
#   - reference counting by hand (retain()/release()/autorelease()) in src/engine outside base/
#     (which implements it) and in src/platform: members hold RefPtr, factories use create<T>;
#   - includes that go up the engine's folder order (read from src/engine/CMakeLists.txt, where
#     the build keeps it too), headers included.
# A place that must count by hand says why beside it, and its count is raised here on purpose.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

limit_engine_counting=0
limit_platform_counting=0
limit_order=0

# Code lines only (comment lines dropped), as "file:line:text".
code_lines() { grep -rnE --include='*.h' --include='*.cpp' "$@" | grep -vE '^[^:]+:[0-9]+:\s*//' || true; }
# retain()/release() on a Ref (not unique_ptr's .release()), and autorelease().
counting='(->|\.)retain\(\)|->release\(\)|(^|[^.>[:alnum:]_])(retain|release)\(\)|autorelease\(\)'

engine_hits="$(code_lines "$counting" src/engine | grep -v '^src/engine/base/' || true)"
platform_hits="$(code_lines "$counting" src/platform)"

# The floors, lowest first; "a+b" is one floor of two folders.
floors="$(sed -n -E 's/^set\(SALON_ENGINE_FLOORS (.*)\)$/\1/p' src/engine/CMakeLists.txt)"
if [ -z "$floors" ]; then
    echo "engine rules: no SALON_ENGINE_FLOORS in src/engine/CMakeLists.txt" >&2
    exit 1
fi
declare -A floor_of
n=0
for floor in $floors; do
    for folder in ${floor//+/ }; do floor_of[$folder]=$n; done
    n=$((n + 1))
done
order_hits=""
for dir in src/engine/*/; do
    folder="$(basename "$dir")"
    if [ -z "${floor_of[$folder]:-}" ]; then
        order_hits+="$dir: a folder with no floor in SALON_ENGINE_FLOORS"$'\n'
        continue
    fi
    while IFS= read -r hit; do
        [ -n "$hit" ] || continue
        to="$(sed -E 's/.*#include "engine\/([a-z]+)\/.*/\1/' <<<"$hit")"
        if [ -z "${floor_of[$to]:-}" ] || [ "${floor_of[$to]}" -gt "${floor_of[$folder]}" ]; then
            order_hits+="$hit"$'\n'
        fi
    done <<<"$(code_lines '#include "engine/[a-z]+/' "$dir")"
done

failed=0
report() {
    local what="$1" hits="$2" limit="$3" count
    count="$(grep -c . <<<"$hits" || true)"
    echo "engine rules: $what: $count (limit $limit)"
    if [ "$count" -gt 0 ]; then sed 's/^/    /' <<<"${hits%$'\n'}"; fi
    if [ "$count" -gt "$limit" ]; then failed=1; fi
}
report "reference counting by hand in src/engine outside base/" "$engine_hits" "$limit_engine_counting"
report "reference counting by hand in src/platform" "$platform_hits" "$limit_platform_counting"
report "includes against the engine's folder order ($floors)" "$order_hits" "$limit_order"
if [ "$failed" = 1 ]; then
    echo "engine rules: FAILED"
    exit 1
fi
echo "engine rules: passed"
