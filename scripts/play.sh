#!/usr/bin/env bash
# Installs what is missing, builds, and plays: a window where there is a display,
# otherwise the headless demo run, which writes its frames as PNG into a folder it names.
# With --web: builds the web version into build-web/ and serves it on 127.0.0.1, printing
# the address to open (--port N, default 8080; Ctrl+C stops the server).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${SALON_BUILD_DIR:-$root/build}"
"$root/scripts/setup.sh"

if [ "${1:-}" = "--web" ]; then
    shift
    port=8080
    if [ "${1:-}" = "--port" ] && [ -n "${2:-}" ]; then port="$2"; fi
    "$root/scripts/build-web.sh"
    web="${SALON_WEB_BUILD_DIR:-$root/build-web}/web"
    exec python3 "$root/tools/web/serve.py" "$web" --port "$port"
fi

"$root/scripts/build.sh"

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$build/salon" "$@"
fi

frames="$build/demo-frames"
rm -rf "$frames"
mkdir -p "$frames"
echo "play: no display; running the headless demo, frames go to $frames"
"$build/salon" --headless --script "$root/scripts/demo.script" --shots "$frames" "$@"
echo "play: done; the frames are in $frames"
ls "$frames"
