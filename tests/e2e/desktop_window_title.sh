#!/usr/bin/env bash
# The window's title speaks the game's language, as the menu entry does: the desktop's locale
# picks it (LANG, with LC_ALL and LC_MESSAGES unset), and xdotool reads the title back from the
# virtual X server.
# usage: desktop_window_title.sh SALON HOMEDIR
set -euo pipefail
salon="$1" home="$2"
rm -rf "$home"
mkdir -p "$home"
export XDG_CONFIG_HOME="$home/config" XDG_STATE_HOME="$home/state"
unset LC_ALL LC_MESSAGES
status=0
for case in "fr_FR.UTF-8|Salon de beauté" "ja_JP.UTF-8|ビューティーサロン" "de_DE.UTF-8|Schönheitssalon" "C|Beauty Salon"; do
    lang="${case%%|*}" title="${case#*|}"
    xvfb-run -a -s "-screen 0 1024x1024x24" bash -c '
        LANG="$1" "$0" --frame 320x480 2>/dev/null &
        pid=$!
        name=""
        for _ in $(seq 300); do
            window=$(xdotool search --pid "$pid" 2>/dev/null | head -1 || true)
            # The title is set once the content is loaded; the window opens a moment before.
            [ -n "$window" ] && name=$(xdotool getwindowname "$window" 2>/dev/null || true)
            [ "$name" = "$2" ] && break
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -TERM "$pid" 2>/dev/null || true
        wait "$pid" || true
        echo "LANG=$1: window title \"$name\""
        [ "$name" = "$2" ]
    ' "$salon" "$lang" "$title" || status=1
done
exit $status
