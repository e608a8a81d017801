#!/usr/bin/env bash
# Opens the desktop window under a virtual X server for a few seconds, closes it the
# way a window manager would (SIGTERM becomes a quit event) and checks that frames
# were shown and the program ended cleanly.
#   plain       -- the log shows the window and its frames
#   no-audio    -- an audio driver that does not exist: the game plays silent, one log line says so
#   unwritable  -- the settings and log folders can't be made: it still plays, one stderr line each,
#                  and the log's lines on stderr
# usage: desktop_window.sh SALON HOMEDIR [plain|no-audio|unwritable]
set -euo pipefail
salon="$1" home="$2" mode="${3:-plain}"
rm -rf "$home"
mkdir -p "$home"
export XDG_CONFIG_HOME="$home/config" XDG_STATE_HOME="$home/state"
case "$mode" in
    no-audio) export SDL_AUDIODRIVER=no_such_driver ;;
    unwritable)
        # Plain files where the folders would go: no one, not even root, can make them.
        touch "$home/config" "$home/state"
        ;;
esac
log="$XDG_STATE_HOME/salon/salon.log"
# On a busy machine start-up alone can take seconds: the three seconds of frames are
# counted from the moment the window is up (its log line, or its X window), not from the launch.
status=0
xvfb-run -a -s "-screen 0 1024x1024x24" bash -c '
    "$0" --frame 720x1280 2>"$2/stderr" &
    pid=$!
    for _ in $(seq 400); do
        grep -q "salon: window " "$1" 2>/dev/null && break
        xdotool search --name "Beauty Salon" >/dev/null 2>&1 && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    sleep 3
    kill -TERM "$pid"
    wait "$pid"
' "$salon" "$log" "$home" || status=$?
echo "exit status $status; standard error:"
cat "$home/stderr"
[ "$status" -eq 0 ]
# System libraries may add lines of their own (libwayland without XDG_RUNTIME_DIR): only the
# program's lines are counted.
ours="$(grep -c "^salon: " "$home/stderr" || true)"
if [ "$mode" = unwritable ]; then
    [ "$(grep -c "^salon: can't" "$home/stderr")" -eq 2 ]
    grep -q "^salon: can't write the log file" "$home/stderr"
    grep -q "^salon: can't write the settings folder" "$home/stderr"
    # Without a log file the log's lines go to stderr.
    grep -q "^salon: window .* showing a 720x1280 frame" "$home/stderr"
    grep -q "^salon: [0-9]* frames shown" "$home/stderr"
    exit 0
fi
[ "$ours" -eq 0 ]
grep -q "salon: window .* showing a 720x1280 frame" "$log"
if [ "$mode" = no-audio ]; then
    [ "$(grep -c "playing no sound" "$log")" -eq 1 ]
fi
frames=$(sed -n 's/^salon: \([0-9]*\) frames shown$/\1/p' "$log")
echo "desktop window showed ${frames:-no} frames"
# A still screen is not drawn again (the window sleeps on its events): the loading picture and
# the home screen's arrival are a few frames, not three seconds' worth.
[ "${frames:-0}" -gt 2 ]
