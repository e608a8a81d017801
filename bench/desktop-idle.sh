#!/usr/bin/env bash
# What an untouched home screen costs in the desktop window under a virtual X server: the CPU
# seconds (user + system, every thread) over 30 s once the home screen shows, beside a bare SDL
# window (bench/desktop/BareWindow.cpp) doing the same work: playing the home screen's music
# through SDL_mixer, and, for the game with its music switched off, its audio device open and
# silent. Sound goes to SDL's dummy driver, which runs the mixer as a sound card would.
# Writes benchmark JSON for salon_perfreport:
#   {"benchmarks": [{"name": "DesktopIdleHome", "music_cpu_s": .., "bare_music_cpu_s": ..,
#                    "silent_cpu_s": .., "bare_silent_cpu_s": .., "seconds": 30}]}
# usage: desktop-idle.sh SALON BARE_WINDOW OUT.json
set -euo pipefail
salon="$1"
bare="$2"
out="$3"
span="${SALON_IDLE_SECONDS:-30}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
music="$(dirname "$salon")/resources/audio/main.mp3"

# The settings of a game whose music is off: the home screen's music button, tapped headless.
printf 'wait 2.9\ntap 97 862\nwait 0.2\nexpect-log "music_state = off"\n' >"$work/music-off.script"
mkdir -p "$work/silent/salon"
"$salon" --headless --script "$work/music-off.script" --settings "$work/silent/salon" >/dev/null

xvfb-run -a -s "-screen 0 1280x1100x24" bash -c '
    set -euo pipefail
    work="$1" span="$2"
    shift 2
    # CPU seconds of one program over the span, once it has settled (the loading picture gone).
    measure() {
        local config="$1"
        shift
        XDG_CONFIG_HOME="$config" XDG_STATE_HOME="$work/state" "$@" >/dev/null 2>&1 &
        local pid=$! tck a b
        sleep 6
        tck=$(getconf CLK_TCK)
        a=$(awk "{print \$14 + \$15}" "/proc/$pid/stat")
        sleep "$span"
        b=$(awk "{print \$14 + \$15}" "/proc/$pid/stat")
        kill -TERM "$pid"
        wait "$pid" || true
        awk -v a="$a" -v b="$b" -v t="$tck" "BEGIN { printf \"%.2f\", (b - a) / t }"
    }
    salon="$1" bare="$2" music="$3"
    {
        measure "$work/config" "$salon" --storage "$work/storage"; echo
        measure "$work/config" "$bare" "$music"; echo
        measure "$work/silent" "$salon" --storage "$work/storage"; echo
        measure "$work/config" "$bare"; echo
    } >"$work/figures"
' _ "$work" "$span" "$salon" "$bare" "$music"

{ read -r musicCpu; read -r bareMusic; read -r silentCpu; read -r bareSilent; } <"$work/figures"
printf '{"benchmarks": [{"name": "DesktopIdleHome", "music_cpu_s": %s, "bare_music_cpu_s": %s, "silent_cpu_s": %s, "bare_silent_cpu_s": %s, "seconds": %s}]}\n' \
    "$musicCpu" "$bareMusic" "$silentCpu" "$bareSilent" "$span" >"$out"
cat "$out"
