#!/usr/bin/env bash
# Ctrl+Q in the desktop window ends the game as the exit question's YES does: the session is
# closed, the scenes are torn down and the program exits 0.
# usage: desktop_quit_key.sh SALON LOGDIR
set -euo pipefail
salon="$1"
export XDG_CONFIG_HOME="$2/config" XDG_STATE_HOME="$2/state"
rm -rf "$2"
log="$XDG_STATE_HOME/salon/salon.log"
xvfb-run -a -s "-screen 0 1024x1024x24" bash -c '
    "$0" &
    pid=$!
    for _ in $(seq 400); do
        grep -q "salon: window " "$1" 2>/dev/null && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    sleep 1
    window=$(xdotool search --sync --pid "$pid" | head -1)
    xdotool windowfocus --sync "$window" key ctrl+q
    for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
        echo "still running 10 s after Ctrl+Q" >&2
        kill -KILL "$pid"
        exit 1
    fi
    wait "$pid"
' "$salon" "$log"
grep -q "virtual void CFSystemFunction::endSession()" "$log"
echo "Ctrl+Q ended the game"
