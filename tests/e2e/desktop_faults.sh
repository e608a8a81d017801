#!/usr/bin/env bash
# The desktop program around its window, case by case, each within seconds (a case that hangs
# fails at its timeout):
#   - a FIFO, folder or socket at the log's path: one line on stderr, the log's lines go there too
#   - a FIFO, folder or socket at the settings' path: the defaults, one log line, left as it was
#   - SIGTERM, SIGINT and SIGHUP: a normal end (exit 0, the window's size kept in the settings)
#   - no display (DISPLAY naming no server): one line saying so and naming --headless, exit 1
#   - no sound card: no ALSA lines on stderr
#   - neither HOME nor XDG_CONFIG_HOME: the private folders of killed runs are removed at the
#     start, the run's own at its end
# usage: desktop_faults.sh SALON WORKDIR   (under an X server: DISPLAY set, else xvfb-run is used)
set -uo pipefail
salon="$1" work="$2"
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1024x1024x24" "$0" "$@"
fi
rm -rf "$work"
mkdir -p "$work"
unset SDL_VIDEODRIVER WAYLAND_DISPLAY
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

make_special() { # kind path
    mkdir -p "$(dirname "$2")"
    case "$1" in
        fifo) mkfifo "$2" ;;
        folder) mkdir -p "$2" ;;
        socket) python3 -c 'import socket,sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' "$2" ;;
    esac
}

# Whether a regular file among the arguments holds the window's line (grep would wait on a FIFO).
window_up() {
    local f
    for f; do [ -f "$f" ] && grep -qs "salon: window " "$f" && return 0; done
    return 1
}

# Starts the game with HOME at $1 (further arguments: options), waits for its window line (in
# the log or on stderr), sends $signal, and leaves the exit status in $status.
play() {
    local home="$1"
    shift
    local log="$home/state/salon/salon.log"
    mkdir -p "$home"
    # A background job starts with SIGINT ignored; the game is to be tried as a terminal starts it.
    HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_STATE_HOME="$home/state" env --default-signal \
        "$salon" --frame 320x480 --storage "$home/storage" "$@" 2>"$home/stderr" &
    local pid=$!
    for _ in $(seq 200); do
        window_up "$log" "$home/stderr" && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    sleep 1
    kill "-${signal:-TERM}" "$pid" 2>/dev/null
    # A hung game is killed after 20 s.
    (sleep 20 && kill -KILL "$pid" 2>/dev/null) &
    local watchdog=$!
    wait "$pid"
    status=$?
    kill "$watchdog" 2>/dev/null
    wait "$watchdog" 2>/dev/null
}

for kind in fifo folder socket; do
    home="$work/log-$kind"
    make_special "$kind" "$home/state/salon/salon.log"
    play "$home"
    [ "$status" -eq 0 ] || fail "log $kind: exit status $status"
    [ "$(grep -c "^salon: can't write the log file" "$home/stderr")" -eq 1 ] ||
        fail "log $kind: not one line saying so: $(grep "^salon: can't" "$home/stderr")"
    grep -q "frames shown" "$home/stderr" || fail "log $kind: the log's lines did not reach stderr"
    echo "log $kind: exit $status"
done

for kind in fifo folder socket; do
    home="$work/settings-$kind"
    make_special "$kind" "$home/config/salon/settings.txt"
    play "$home"
    [ "$status" -eq 0 ] || fail "settings $kind: exit status $status"
    grep -q "cannot read the settings .*not a regular file" "$home/state/salon/salon.log" ||
        fail "settings $kind: the log does not say why"
    [ ! -f "$home/config/salon/settings.txt" ] || fail "settings $kind: written over"
    echo "settings $kind: exit $status"
done

for signal in TERM INT HUP; do
    home="$work/signal-$signal"
    play "$home"
    [ "$status" -eq 0 ] || fail "SIG$signal: exit status $status"
    grep -q "frames shown" "$home/state/salon/salon.log" || fail "SIG$signal: no normal shutdown in the log"
    grep -q "window" "$home/config/salon/settings.txt" 2>/dev/null || fail "SIG$signal: the window's size not kept"
    echo "SIG$signal: exit $status"
done
unset signal

home="$work/no-display"
mkdir -p "$home"
# A display number no X server holds (xvfb-run -a itself takes :99 and up).
nowhere=900
while [ -e "/tmp/.X11-unix/X$nowhere" ] || [ -e "/tmp/.X$nowhere-lock" ]; do nowhere=$((nowhere + 1)); done
DISPLAY=":$nowhere" HOME="$home" timeout 20 "$salon" 2>"$home/stderr"
status=$?
[ "$status" -eq 1 ] || fail "no display: exit status $status"
grep -q "^salon: no display .*--headless" "$home/stderr" || fail "no display: stderr says $(cat "$home/stderr")"
echo "no display: exit $status: $(cat "$home/stderr")"

if [ ! -e /dev/snd ]; then
    home="$work/no-sound-card"
    SDL_AUDIODRIVER=alsa play "$home"
    ! grep -q "ALSA" "$home/stderr" || fail "no sound card: ALSA lines on stderr: $(cat "$home/stderr")"
    grep -q "playing no sound" "$home/state/salon/salon.log" || fail "no sound card: no log line"
    echo "no sound card: exit $status"
fi

home="$work/no-home"
tmp="$home/tmp"
dead=$(sh -c 'echo $$')
mkdir -p "$tmp/salon-runs-$(id -u)/$dead-AbCdEf" && chmod 700 "$tmp/salon-runs-$(id -u)"
env -u HOME -u XDG_CONFIG_HOME -u XDG_STATE_HOME TMPDIR="$tmp" "$salon" --frame 320x480 2>"$home/stderr" &
pid=$!
for _ in $(seq 200); do
    window_up "$tmp"/salon-runs-*/*/salon.log && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
[ ! -e "$tmp/salon-runs-$(id -u)/$dead-AbCdEf" ] || fail "no home: the killed run's folder is still there"
kill -TERM "$pid"
wait "$pid"
status=$?
[ "$status" -eq 0 ] || fail "no home: exit status $status"
left=$(find "$tmp" -mindepth 2 | wc -l)
[ "$left" -eq 0 ] || fail "no home: $left things left in $tmp: $(find "$tmp")"
echo "no home: exit $status, $left left"

echo "$failures failed"
[ "$failures" -eq 0 ]
