#!/usr/bin/env bash
# The peak resident memory of a play-through to the share screen in the desktop window,
# under a virtual X server: the window is clicked through as a player would (xdotool),
# home -> model select -> the six spa shelf pages -> make-up -> dress-up -> share, and the
# process's high-water mark (VmHWM) is read at the share screen. Writes the figures as
# benchmark JSON for salon_perfreport:
#   {"benchmarks": [{"name": "DesktopPlayThroughPeakMemory", "peak_mb": .., "first_frame_mb": ..}]}
# The taps are those of bench/game/GameSceneBench.cpp, which checks that they reach the share screen.
# usage: desktop-play-memory.sh SALON OUT.json
set -euo pipefail
salon="$1"
out="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

xvfb-run -a -s "-screen 0 1280x1100x24" bash -c '
    set -euo pipefail
    salon="$1" work="$2"
    log="$XDG_STATE_HOME/salon/salon.log"
    "$salon" --storage "$work/storage" &
    pid=$!
    for _ in $(seq 600); do
        grep -q "salon: window " "$log" 2>/dev/null && break
        sleep 0.1
    done
    # The window is the frame scaled by s and centred: frame pixel (x, y) is window (x*s+ox, y*s+oy).
    read -r ww wh fw fh < <(sed -n "s/^salon: window \([0-9]*\)x\([0-9]*\) .*showing a \([0-9]*\)x\([0-9]*\) frame.*/\1 \2 \3 \4/p" "$log")
    window=$(xdotool search --sync --name "Salon" | head -1)
    tap() {
        local x y
        read -r x y < <(awk -v x="$1" -v y="$2" -v ww="$ww" -v wh="$wh" -v fw="$fw" -v fh="$fh" "BEGIN {
            s = ww / fw < wh / fh ? ww / fw : wh / fh
            printf \"%d %d\n\", x * s + (ww - fw * s) / 2, y * s + (wh - fh * s) / 2 }")
        xdotool mousemove --window "$window" "$x" "$y" mousedown 1
        sleep 0.15
        xdotool mouseup 1
        sleep "$3"
    }
    resident() { sed -n "s/^$1:[[:space:]]*\([0-9]*\) kB/\1/p" "/proc/$pid/status"; }
    sleep 1
    first=$(resident VmRSS)
    sleep 3 # the loading picture stays 2.5 s
    tap 319 638 2      # play
    tap 330 700 3      # the first model
    for _ in $(seq 9); do tap 578 61 2.5; done # next: five shelf pages, make-up and its page, dress-up, share
    sleep 2
    peak=$(resident VmHWM)
    kill -TERM "$pid"
    wait "$pid" || true
    echo "$first $peak" >"$work/figures"
' _ "$salon" "$work"

read -r first peak <"$work/figures"
awk -v first="$first" -v peak="$peak" 'BEGIN {
    printf "{\"benchmarks\": [{\"name\": \"DesktopPlayThroughPeakMemory\", \"peak_mb\": %.1f, \"first_frame_mb\": %.1f}]}\n",
        peak / 1024, first / 1024 }' >"$out"
cat "$out"
