#!/usr/bin/env bash
# The web stage of the test command: builds the web version (scripts/build-web.sh, into
# build-web/), installs the test driver's npm packages from tools/web/package-lock.json, and
# runs tools/web/test-web.js in headless Chromium. Needs the native build (build/) for the
# content and the frame checker. Its last line is "web tests: N passed, N failed", or
# "web tests: skipped: WHY" when the toolchain is not on this machine (scripts/setup.sh
# installs it). Writes the CPU time of each step to build/figures/web.txt.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${SALON_BUILD_DIR:-$root/build}"
web="${SALON_WEB_BUILD_DIR:-$root/build-web}"

missing=()
for tool in emcc chromium node npm python3; do
    command -v "$tool" >/dev/null || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "web tests: skipped: not installed: ${missing[*]} (scripts/setup.sh installs them)"
    exit 0
fi

cpu_seconds() { awk -v tck="$(getconf CLK_TCK)" '{printf "%d", ($14+$15+$16+$17)/tck}' /proc/$$/stat; }

start=$(cpu_seconds)
"$root/scripts/build-web.sh" | grep '^build-web:'
built=$(cpu_seconds)

# The driver's one package (ws), at the locked version, into tools/web/node_modules.
lock="$root/tools/web/package-lock.json"
stamp="$root/tools/web/node_modules/.lock-installed"
if [ ! -f "$stamp" ] || ! cmp -s "$lock" "$stamp"; then
    (cd "$root/tools/web" && npm ci --no-audit --no-fund --loglevel=error)
    cp "$lock" "$stamp"
fi

status=0
node "$root/tools/web/test-web.js" --web "$web/web" --native "$build" --out "$web/test-results" \
    --figures "$build/figures" || status=$?
tested=$(cpu_seconds)

mkdir -p "$build/figures"
echo "web: CPU time: build $((built - start)) s (content, libraries once, link), Chromium tests $((tested - built)) s" \
    | tee "$build/figures/web.txt"
exit $status
