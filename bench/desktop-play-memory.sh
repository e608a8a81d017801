#!/usr/bin/env bash
# The peak resident memory of the desktop window under a virtual X server, clicked through as a
# player would (xdotool), the process's high-water mark (VmHWM) read at the end:
#   - a play-through to the share screen: home -> model select -> the six spa shelf pages ->
#     make-up -> dress-up -> share (the taps of bench/game/GameSceneBench.cpp, which checks that
#     they reach the share screen);
#   - with a headless script (for example tests/e2e/spa_tour.script, a long spa visit with every
#     tool), its taps, drags, waits and back keys played in the window instead.
# Writes the figures as benchmark JSON for salon_perfreport:
#   {"benchmarks": [{"name": NAME, "peak_mb": .., "first_frame_mb": ..}]}
# with NAME DesktopPlayThroughPeakMemory, or DesktopScriptPeakMemory/SCRIPT for a script.
# usage: desktop-play-memory.sh SALON OUT.json [SCRIPT]
set -euo pipefail
salon="$1"
out="$2"
script="${3:-}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

xvfb-run -a -s "-screen 0 1280x1100x24" bash -c '
    set -euo pipefail
    salon="$1" work="$2" script="$3"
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
    at() {
        awk -v x="$1" -v y="$2" -v ww="$ww" -v wh="$wh" -v fw="$fw" -v fh="$fh" "BEGIN {
            s = ww / fw < wh / fh ? ww / fw : wh / fh
            printf \"%d %d\n\", x * s + (ww - fw * s) / 2, y * s + (wh - fh * s) / 2 }"
    }
    move() { xdotool mousemove --window "$window" $(at "$1" "$2"); }
    tap() {
        move "$1" "$2"
        xdotool mousedown 1
        sleep 0.15
        xdotool mouseup 1
        sleep "$3"
    }
    resident() { sed -n "s/^$1:[[:space:]]*\([0-9]*\) kB/\1/p" "/proc/$pid/status"; }
    sleep 1
    first=$(resident VmRSS)
    if [ -z "$script" ]; then
        sleep 3 # the loading picture stays 2.5 s
        tap 319 638 2      # play
        tap 330 700 3      # the first model
        for _ in $(seq 9); do tap 578 61 2.5; done # next: five shelf pages, make-up and its page, dress-up, share
        sleep 2
    else
        # The script counts its time from the launch; a second of it has gone already.
        skip=1
        while read -r command a b c d e f; do
            case "$command" in
            wait) w=$(awk -v w="$a" -v s="$skip" "BEGIN { print (w > s ? w - s : 0) }"); skip=0; sleep "$w" ;;
            tap) tap "$a" "$b" 0.05 ;;
            down) move "$a" "$b"; xdotool mousedown 1 ;;
            move) move "$a" "$b" ;;
            up) move "$a" "$b"; xdotool mouseup 1 ;;
            drag)
                move "$a" "$b"; xdotool mousedown 1
                for i in $(seq "$e"); do
                    move $(awk -v i="$i" -v n="$e" -v a="$a" -v b="$b" -v c="$c" -v d="$d" \
                        "BEGIN { printf \"%d %d\", a + (c - a) * i / n, b + (d - b) * i / n }")
                    sleep "$(awk -v t="$f" -v n="$e" "BEGIN { print t / n }")"
                done
                xdotool mouseup 1 ;;
            key) xdotool key --window "$window" Escape ;;
            *) ;; # shots, expectations, comments: nothing to play
            esac
        done < <(sed "s/#.*//" "$script")
        sleep 1
    fi
    peak=$(resident VmHWM)
    kill -TERM "$pid"
    wait "$pid" || true
    echo "$first $peak" >"$work/figures"
' _ "$salon" "$work" "$script"

name=DesktopPlayThroughPeakMemory
[ -z "$script" ] || name="DesktopScriptPeakMemory/$(basename "$script" .script)"
read -r first peak <"$work/figures"
awk -v name="$name" -v first="$first" -v peak="$peak" 'BEGIN {
    printf "{\"benchmarks\": [{\"name\": \"%s\", \"peak_mb\": %.1f, \"first_frame_mb\": %.1f}]}\n",
        name, peak / 1024, first / 1024 }' >"$out"
cat "$out"
