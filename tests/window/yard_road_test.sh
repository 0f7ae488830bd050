#!/usr/bin/env bash
# The main road's first step in a real window, under Xvfb, with a real mouse:
#   yard_road_test.sh <grillrangers> <work folder>
# starts the game on a fresh profile, waits for the first yard, takes a picture of the window,
# drags the mouse to the right across the window (a swipe out of the yard), waits until the
# game reports the first room of the run ready, takes a second picture, and checks that the
# window then shows a drawn room: a picture of several colours that differs from the yard's.
set -euo pipefail

program=$1
work=$2

source "$(dirname "$0")/common.sh"
under_xvfb "$@"
fresh_work "$work"   # a fresh profile, away from the user's

log="$work/program.log"
GR_QUIT_AFTER_FRAMES=100000 "$program" >"$log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

find_window
# The uncovering wipe and the logo's flight are over after three seconds.
sleep 3
import -window "$wid" "$work/yard.png"

# A drag to the right from the lower middle of the yard, in small steps, as a finger would.
x0=$((WIDTH / 2))
y0=$((HEIGHT * 62 / 100))
xdotool mousemove --window "$wid" "$x0" "$y0"
sleep 0.2
xdotool mousedown 1
sleep 0.2
for step in 1 2 3 4 5 6 7 8; do
    xdotool mousemove --window "$wid" $((x0 + step * WIDTH / 40)) "$y0"
    sleep 0.05
done
sleep 0.1
xdotool mouseup 1

waitfor "SHOW HUD" 10
# The room has slid in; the in-run HUD rises over the next half second.
sleep 1
import -window "$wid" "$work/room.png"

kill "$pid"; wait "$pid" 2>/dev/null || true
trap - EXIT

grep -qF "Level Data Created" "$log" || fail "no room was built"
colours=$(identify -format '%k' "$work/room.png")
changed=$(compare -metric AE "$work/yard.png" "$work/room.png" null: 2>&1 || true)
changed=${changed%% *}
pixels=$((WIDTH * HEIGHT))
echo "window ${WIDTH}x${HEIGHT}: the first room shows $colours colours; $changed of $pixels pixels differ from the yard"
(( colours >= 8 )) || fail "the room's picture is nearly blank"
awk -v c="$changed" -v p="$pixels" 'BEGIN { exit !(c + 0 > p * 0.2) }' || fail "the window still shows the yard"
