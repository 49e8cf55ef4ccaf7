#!/usr/bin/env bash
# Starts the game's kit sample in a window on a virtual X display with no window manager, then ends the window
# from another client the way `HOW` says: "windowclose" destroys the window, "windowkill" cuts the game's
# connection to the display. Either way the game must quit as a closed window does: status 0, its one line
# saying why, and no error from the X library.
set -euo pipefail
game="$1"
how="$2"
source "$(dirname "$0")/kit_window.sh"
start_kit_window "$game"

xdotool "$how" "$window"
for _ in $(seq 300); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$game_pid" 2>/dev/null; then
    echo "the game is still running half a minute after its window went"
    kill -9 "$game_pid"
    cat "$work/game.log"
    exit 1
fi
status=0
wait "$game_pid" || status=$?
fault=0
[ "$status" -eq 0 ] || { echo "the game ended with status $status"; fault=1; }
grep -q "window was closed from outside the game; quitting" "$work/game.log" || { echo "no line says why"; fault=1; }
if grep -qiE "X Error|X connection|XIO" "$work/game.log"; then echo "the X library had its say"; fault=1; fi
[ "$fault" -eq 0 ] || { cat "$work/game.log"; exit 1; }
echo "the game quit after $how"
