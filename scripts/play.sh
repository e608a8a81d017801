#!/usr/bin/env bash
# Installs what is missing, builds, and plays: a window where there is a display,
# otherwise the headless demo run, which writes its frames as PNG into a folder it names.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${SALON_BUILD_DIR:-$root/build}"
"$root/scripts/setup.sh"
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
