#!/usr/bin/env bash
# Starts the game's kit sample in a window on a virtual X display with no window manager, then ends the window
# from another client the way `HOW` says: "windowclose" destroys the window, "windowkill" cuts the game's
# connection to the display. Either way the game must quit as a closed window does: status 0, its one line
# saying why, and no error from the X library.
# The waits are long because a loaded machine may take many seconds to start the game.
set -euo pipefail
game="$1"
how="$2"
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

for display in $(seq 121 150); do
    [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ] || break
done
Xvfb ":$display" -screen 0 720x1100x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
export DISPLAY=":$display"
for _ in $(seq 300); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
xdotool getmouselocation >/dev/null 2>&1 || { echo "the virtual display never came up"; cat "$work/xvfb.log"; exit 1; }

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
