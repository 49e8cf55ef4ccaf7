# Sourced by the desktop tests: starts a virtual X display and the game's kit sample in a window on it, and waits
# until the sample's offer window shows. Sets `work`, `game_pid` and `window`; ends the display and the game on exit.
# The waits are long because a loaded machine may take many seconds to start the game.
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

start_kit_window() {
    local game="$1" display=""
    # The server picks a free display itself and writes its number, so tests that run at once never share one.
    Xvfb -displayfd 3 -screen 0 720x1100x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    for _ in $(seq 300); do
        display=$(cat "$work/display" 2>/dev/null || true)
        [ -n "$display" ] && break
        sleep 0.1
    done
    [ -n "$display" ] || { echo "the virtual display never came up"; cat "$work/xvfb.log"; exit 1; }
    export DISPLAY=":$display"
    for _ in $(seq 300); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
    xdotool getmouselocation >/dev/null 2>&1 || { echo "the virtual display never answered"; cat "$work/xvfb.log"; exit 1; }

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
}
