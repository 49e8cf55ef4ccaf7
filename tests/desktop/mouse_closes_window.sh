#!/usr/bin/env bash
# Starts the game's kit sample in a 540x960 window on a virtual X display, clicks the window's close button with
# the X server's own pointer and waits for the game to report the window gone.
set -euo pipefail
game="$1"
source "$(dirname "$0")/kit_window.sh"
start_kit_window "$game"

# The close button's centre on the 1080x1920 canvas, in window pixels of a 540x960 window (y down).
read -r width height < <(xdotool getwindowgeometry "$window" | awk '/Geometry/ {split($2, s, "x"); print s[1], s[2]}')
x=$(( 976 * width / 1080 ))
y=$(( (1920 - 1470) * height / 1920 ))
xdotool mousemove --window "$window" "$x" "$y" click 1

for _ in $(seq 300); do
    grep -q "Offer window closed" "$work/game.log" && { echo "closed by the mouse"; exit 0; }
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
done
echo "the click did not close the window"
cat "$work/game.log"
exit 1
