#!/usr/bin/env bash
# A window wider than tall, under Xvfb, with a real mouse:
#   wide_window_test.sh <grillrangers> <work folder>
# opens the game in a 900 by 600 window and checks that the stage is the 600 by 600 square in
# its middle, with black bars beside it; that a drag on a bar does nothing, and that the same
# drag on the stage takes the slider out of the yard into the first room.
set -euo pipefail

program=$1
work=$2

source "$(dirname "$0")/common.sh"
under_xvfb "$@"
fresh_work "$work"

log="$work/program.log"
GR_WINDOW_SIZE=900x600 GR_SCREENSHOT="$work/frame.png" GR_SCREENSHOT_FRAMES=120 GR_QUIT_AFTER_FRAMES=100000 \
    "$program" >"$log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

find_window
(( WIDTH == 900 && HEIGHT == 600 )) || fail "the window is ${WIDTH}x${HEIGHT}, not 900x600"
for _ in $(seq 1 100); do [[ -s "$work/frame.png" ]] && break; sleep 0.1; done
sleep 3  # the uncovering wipe and the logo's flight
import -window "$wid" "$work/window.png"

frame_size=$(identify -format '%wx%h' "$work/frame.png")
[[ $frame_size == 600x600 ]] || fail "the stage is $frame_size, not 600x600"
colours() { convert "$work/window.png" -crop "$1" +repage -format '%k' info:; }
brightest() { convert "$work/window.png" -crop "$1" +repage -colorspace gray -format '%[fx:maxima]' info:; }
left_bar=$(brightest 150x600+0+0)
right_bar=$(brightest 150x600+750+0)
stage_colours=$(colours 600x600+150+0)
echo "window 900x600: bars at most $left_bar and $right_bar bright; the stage shows $stage_colours colours"
awk -v a="$left_bar" -v b="$right_bar" 'BEGIN { exit !(a == 0 && b == 0) }' || fail "the bars are not black"
(( stage_colours >= 8 )) || fail "the stage is nearly blank"

# drag <x0> <y>: a drag to the right from (x0, y), in small steps, as a finger would.
drag() {
    xdotool mousemove --window "$wid" "$1" "$2"
    sleep 0.2
    xdotool mousedown 1
    sleep 0.2
    for step in 1 2 3 4 5 6 7 8; do
        xdotool mousemove --window "$wid" $(($1 + step * 16)) "$2"
        sleep 0.05
    done
    sleep 0.1
    xdotool mouseup 1
}
drag 10 372  # on the left bar
sleep 3
! grep -qF "Level Data Created" "$log" || fail "a drag that began on a bar moved the slider"
drag 450 372  # the same drag on the stage
waitfor "Level Data Created" 10
echo "a drag on the bar was ignored; the same drag on the stage left the yard"
