#!/usr/bin/env bash
# The real program in a real window, under Xvfb.
#   window_test.sh draws <grillrangers> <work folder>
#       starts the game, waits for its 150th frame (five seconds, past the start-up loads),
#       takes a screenshot of the X screen and checks that both the frame and the screenshot
#       hold more than one colour; prints the CPU share the program used over the next 10
#       seconds.
#   window_test.sh still <still_window> <work folder>
#       runs the still-window measurement (fails above 3% of one core).
set -euo pipefail

mode=$1
program=$2
work=$3

source "$(dirname "$0")/common.sh"
under_xvfb "$@"
fresh_work "$work"

colours() { identify -format '%k' "$1"; }

if [[ $mode == still ]]; then
    exec "$program" 10 3
fi

GR_SCREENSHOT="$work/frame.png" GR_SCREENSHOT_FRAMES=150 GR_QUIT_AFTER_FRAMES=100000 \
    "$program" >"$work/program.log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

for _ in $(seq 1 300); do
    [[ -s "$work/frame.png" ]] && break
    if ! kill -0 "$pid" 2>/dev/null; then
        echo "the program ended before drawing its 150th frame:"; cat "$work/program.log"; exit 1
    fi
    sleep 0.1
done
[[ -s "$work/frame.png" ]] || { echo "no frame after 30 s:"; cat "$work/program.log"; exit 1; }
sleep 1
import -window root "$work/screen.png"

ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
hz=$(getconf CLK_TCK)
t0=$(ticks); sleep 10; t1=$(ticks)
kill "$pid"; wait "$pid" 2>/dev/null || true
trap - EXIT

frame_colours=$(colours "$work/frame.png")
screen_colours=$(colours "$work/screen.png")
share=$(awk -v a="$t0" -v b="$t1" -v hz="$hz" 'BEGIN { printf "%.2f", 100 * (b - a) / hz / 10 }')
echo "frame: $frame_colours colours; screen: $screen_colours colours; the game used $share% of one core over 10 s"
if (( frame_colours < 2 || screen_colours < 2 )); then
    echo "the window is blank"; cat "$work/program.log"; exit 1
fi
