#!/usr/bin/env bash
# Opens the desktop window under a virtual X server for a few seconds, closes it the
# way a window manager would (SIGTERM becomes a quit event) and checks that frames
# were shown and the program ended cleanly.
# usage: desktop_window.sh SALON LOGDIR
set -euo pipefail
salon="$1"
export XDG_CONFIG_HOME="$2/config" XDG_STATE_HOME="$2/state"
rm -rf "$2"
log="$XDG_STATE_HOME/salon/salon.log"
# On a busy machine start-up alone can take seconds: the three seconds of frames are
# counted from the moment the window is up, not from the launch.
xvfb-run -a -s "-screen 0 1024x1024x24" bash -c '
    "$0" --frame 720x1280 &
    pid=$!
    for _ in $(seq 400); do
        grep -q "salon: window " "$1" 2>/dev/null && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    sleep 3
    kill -TERM "$pid"
    wait "$pid"
' "$salon" "$log"
grep -q "salon: window .* showing a 720x1280 frame" "$log"
frames=$(sed -n 's/^salon: \([0-9]*\) frames shown$/\1/p' "$log")
echo "desktop window showed ${frames:-no} frames"
[ "${frames:-0}" -gt 10 ]
