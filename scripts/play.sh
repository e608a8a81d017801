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
    while [ $# -gt 0 ]; do
        case "$1" in
            --port) port="${2:-}"; shift $(( $# > 1 ? 2 : 1 )) ;;
            --port=*) port="${1#--port=}"; shift ;;
            *) echo "play: unknown option for --web: $1 (it takes --port N)" >&2; exit 2 ;;
        esac
    done
    if ! [[ "$port" =~ ^[0-9]+$ ]] || [ "$port" -lt 1 ] || [ "$port" -gt 65535 ]; then
        echo "play: --port takes a number from 1 to 65535, not \"$port\"" >&2
        exit 2
    fi
    # Told before the build, not after it; the server says so too if the port is taken meanwhile.
    if (: <"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
        echo "play: port $port on 127.0.0.1 is in use by another program; choose another: scripts/play.sh --web --port N" >&2
        exit 1
    fi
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
