#!/usr/bin/env bash
# Starts the game's kit sample in a 540x960 window on a virtual X display, clicks the window's close button with
# the X server's own pointer and waits for the game to report the window gone.
# The waits are long because a loaded machine may take many seconds to start the game.
set -euo pipefail
game="$1"
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

for display in $(seq 91 120); do
    [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ] || break
done
Xvfb ":$display" -screen 0 720x1100x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
export DISPLAY=":$display"
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

SDL_VIDEODRIVER=x11 "$game" --dev --scene KitSample --data-dir "$work/data" >"$work/game.log" 2>&1 &
game_pid=$!
window=""
for _ in $(seq 300); do
    window=$(xdotool search --name "Sailrace Dash" 2>/dev/null | head -n1 || true)
    [ -n "$window" ] && grep -q "Offer window shown" "$work/game.log" && break
    sleep 0.1
done
[ -n "$window" ] || { echo "no game window"; cat "$work/game.log"; exit 1; }
grep -q "Offer window shown" "$work/game.log" || { echo "the window never showed"; cat "$work/game.log"; exit 1; }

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
