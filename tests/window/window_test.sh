#!/usr/bin/env bash
# The real program in a real window, under Xvfb.
#   window_test.sh draws <grillrangers> <work folder> [<bare_window>]
#       starts the game, waits for its 150th frame (five seconds, past the start-up loads),
#       takes a screenshot of the X screen and checks that both the frame and the screenshot
#       hold more than one colour; measures the CPU share the still yard takes over the next
#       10 seconds (the whole process, all threads). With the bare SDL2 program, it measures
#       that program presenting a whole frame 30 times a second in a window of the same size,
#       and fails when the game takes more than 0.4 of it (the aim is 0.25; the margin is for a
#       loaded machine), after measuring both once more.
#   window_test.sh still <still_window> <work folder>
#       runs the still-window measurement (fails above 3% of one core).
set -euo pipefail

mode=$1
program=$2
work=$3
bare=${4:-}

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

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)
# share <pid> <seconds>: the CPU share of one core the process takes over that time.
share() {
    local a b
    a=$(ticks "$1"); sleep "$2"; b=$(ticks "$1")
    awk -v a="$a" -v b="$b" -v hz="$hz" -v s="$2" 'BEGIN { printf "%.2f", 100 * (b - a) / hz / s }'
}
# bare_share: the bare program's share, presenting whole frames at 30 fps in a window of the
# game's size.
bare_share() {
    local b s
    "$bare" frames "$WIDTH" "$HEIGHT" 30 2>/dev/null &
    b=$!
    sleep 2
    s=$(share "$b" 10)
    kill "$b"; wait "$b" 2>/dev/null || true
    echo "$s"
}

eval "$(xdotool search --sync --onlyvisible --name "Grill Rangers" getwindowgeometry --shell 2>/dev/null)" || true
game_share=$(share "$pid" 10)
verdict=""
if [[ -n $bare && -n ${WIDTH:-} ]]; then
    for attempt in 1 2; do
        bare_pct=$(bare_share)
        ratio=$(awk -v g="$game_share" -v b="$bare_pct" 'BEGIN { printf "%.3f", (b > 0 ? g / b : 99) }')
        echo "still yard: the game used $game_share% of one core, the bare program at 30 fps $bare_pct% (ratio $ratio)"
        if awk -v r="$ratio" 'BEGIN { exit !(r <= 0.4) }'; then verdict=ok; break; fi
        (( attempt == 1 )) && game_share=$(share "$pid" 10)
    done
    [[ -n $verdict ]] || verdict="the still yard takes more than 0.4 of the bare program's share"
fi
kill "$pid"; wait "$pid" 2>/dev/null || true
trap - EXIT

frame_colours=$(colours "$work/frame.png")
screen_colours=$(colours "$work/screen.png")
echo "frame: $frame_colours colours; screen: $screen_colours colours; the game used $game_share% of one core over 10 s"
if (( frame_colours < 2 || screen_colours < 2 )); then
    echo "the window is blank"; cat "$work/program.log"; exit 1
fi
if [[ -n $verdict && $verdict != ok ]]; then
    echo "$verdict"; cat "$work/program.log"; exit 1
fi
