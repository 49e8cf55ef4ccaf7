#!/usr/bin/env bash
# strip.sh BUILD_FOLDER OUT_FOLDER [NAME...]
#
# Plays each strip journey (strips/NAME.journey: the way to a moment of motion) with the driver, then takes a
# picture every few frames as its "# frames: COUNT SECONDS" line says, and lays the pictures on one sheet,
# OUT_FOLDER/NAME.png, to be read for motion that eases and lands. Without names it makes every strip.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
out=$(mkdir -p "$2" && cd "$2" && pwd)
shift 2
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
    for journey in "$here"/strips/*.journey; do names+=("$(basename "$journey" .journey)"); done
fi
for name in "${names[@]}"; do
    journey="$here/strips/$name.journey"
    read -r count step < <(sed -n 's/^# frames: //p' "$journey")
    read -r -a options < <(sed -n 's/^# options: //p' "$journey")
    frames="$out/$name"
    rm -rf "$frames" && mkdir -p "$frames"
    {
        cat "$journey"
        for ((i = 0; i < count; i++)); do
            printf 'wait %s\nshot %03d.png\n' "$step" "$i"
        done
    } > "$frames/strip.journey"
    SAILRACE_ASSETS="$build/assets" SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
        "$build/bin/sailrace-drive" "${options[@]}" --shots "$frames" "$frames/strip.journey"
    "$build/bin/sailrace-sheet" grid "$out/$name.png" --columns 12 --cell 180 "$frames"
    echo "$out/$name.png"
done
