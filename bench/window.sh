#!/usr/bin/env bash
# What the desktop window costs, beside a bare SDL2 program (bench/bare_window.cpp) in the same
# virtual X server. Prints each figure with its ratio to the bare program's:
#   - still in the yard: CPU share of one core (the whole process, all threads) over 10 s, beside
#     the bare program presenting a whole frame 30 times a second;
#   - playing: CPU share over ten runs with a swipe every 0.6 s, beside the same bare program;
#   - exec to the first presented frame, beside the bare still window (median of several);
#   - peak memory (VmHWM) at 640 by 960: still in the yard, and after the first and the tenth
#     run (a run ends when the slider dies or the time is up), beside the bare still window.
#
#   bench/window.sh [build folder] [repeats]
# The build folder (default: build) holds grillrangers and bare_window. Needs Xvfb, xdotool.
# A benchmark, not a test: it reports; nothing fails on a figure.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
repeats=${2:-3}
game=$build/grillrangers
bare=$build/bare_window
for p in "$game" "$bare"; do [[ -x $p ]] || { echo "missing $p (build it first)"; exit 2; }; done
command -v Xvfb >/dev/null || { echo "missing Xvfb"; exit 2; }
command -v xdotool >/dev/null || { echo "missing xdotool"; exit 2; }

work=$(mktemp -d)
hz=$(getconf CLK_TCK)
pids=()
cleanup() {
    local p
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

# One server for everything, with a black root window.
exec 3<> <(:)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -br -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
read -r -t 10 display <&3 || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=:$display
export GR_ROOT=$here
export GR_WINDOW_SIZE=640x960

now_ms() { echo $(($(date +%s%N) / 1000000)); }
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
peak_kb() { awk '/^VmHWM/ {print $2}' "/proc/$1/status"; }
median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
share() { awk -v a="$1" -v b="$2" -v s="$3" -v hz="$hz" 'BEGIN { printf "%.2f", 100 * (b - a) / hz / s }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }

# waitfor <log> <text> <seconds> <pid>
waitfor() {
    local i
    for ((i = 0; i < $3 * 10; i++)); do
        grep -qF -- "$2" "$1" && return 0
        kill -0 "$4" 2>/dev/null || { echo "the program ended while waiting for \"$2\""; tail -20 "$1"; exit 1; }
        sleep 0.1
    done
    echo "no \"$2\" after $3 s"; tail -20 "$1"; exit 1
}

# start_game <name>: starts the game on a fresh profile; sets gpid and glog.
start_game() {
    export XDG_DATA_HOME=$work/$1/data
    mkdir -p "$XDG_DATA_HOME"
    glog=$work/$1.log
    : >"$glog"
    gstart=$(now_ms)
    "$game" >"$glog" 2>&1 &
    gpid=$!
    pids+=("$gpid")
}
stop() { kill "$1" 2>/dev/null || true; wait "$1" 2>/dev/null || true; }

# swipe <dx> <dy>: a quick drag from the middle of the game's window.
swipe() {
    local x0=$((WIDTH / 2)) y0=$((HEIGHT / 2)) step
    xdotool mousemove --window "$wid" "$x0" "$y0" mousedown 1
    for step in 1 2 3 4; do
        sleep 0.03  # a finger's drag spans a few frames
        xdotool mousemove --window "$wid" $((x0 + $1 * step * WIDTH / 24)) $((y0 + $2 * step * HEIGHT / 36))
    done
    xdotool mouseup 1
}

first_frame_ms() {
    local at
    at=$(grep -m1 -o 'first frame shown at [0-9.]*' "$1" | awk '{print $5}')
    awk -v a="$at" -v s="$2" 'BEGIN { printf "%.0f", a - s }'
}

# ---- The bare programs ---------------------------------------------------------------------
bare_cpu=() bare_first=() bare_peak=()
for ((r = 0; r < repeats; r++)); do
    t0=$(now_ms)
    "$bare" still 640 960 2>"$work/bare-still.log" &
    b=$!
    pids+=("$b")
    for _ in $(seq 1 100); do grep -q "first frame" "$work/bare-still.log" && break; sleep 0.05; done
    bare_first+=("$(first_frame_ms "$work/bare-still.log" "$t0")")
    sleep 3
    bare_peak+=("$(peak_kb "$b")")
    stop "$b"

    "$bare" frames 640 960 30 2>/dev/null &
    b=$!
    pids+=("$b")
    sleep 2
    a=$(cpu_ticks "$b"); sleep 10; c=$(cpu_ticks "$b")
    bare_cpu+=("$(share "$a" "$c" 10)")
    stop "$b"
done
bare_cpu_m=$(printf '%s\n' "${bare_cpu[@]}" | median)
bare_first_m=$(printf '%s\n' "${bare_first[@]}" | median)
bare_peak_m=$(printf '%s\n' "${bare_peak[@]}" | median)

# ---- The game: start-up and the still yard -------------------------------------------------
still_cpu=() first=() still_peak=()
for ((r = 0; r < repeats; r++)); do
    start_game "still$r"
    waitfor "$glog" "first frame shown" 30 "$gpid"
    first+=("$(first_frame_ms "$glog" "$gstart")")
    waitfor "$glog" "TILESHEETS LOADED!" 30 "$gpid"
    sleep 5  # the uncovering wipe and the logo's flight
    a=$(cpu_ticks "$gpid"); sleep 10; c=$(cpu_ticks "$gpid")
    still_cpu+=("$(share "$a" "$c" 10)")
    still_peak+=("$(peak_kb "$gpid")")
    stop "$gpid"
done
still_cpu_m=$(printf '%s\n' "${still_cpu[@]}" | median)
first_m=$(printf '%s\n' "${first[@]}" | median)
still_peak_m=$(printf '%s\n' "${still_peak[@]}" | median)

# ---- Playing: a swipe every 0.6 s; ten runs ------------------------------------------------
start_game play
waitfor "$glog" "TILESHEETS LOADED!" 30 "$gpid"
sleep 4
wid=$(xdotool search --sync --onlyvisible --name "Grill Rangers" | head -n 1)
eval "$(xdotool getwindowgeometry --shell "$wid")"  # WIDTH, HEIGHT
runs() { grep -cE "PLAYER DIED!|TIME'S UP!" "$glog" || true; }
rooms() { grep -c "SHOW HUD" "$glog" || true; }
n=0
ways=("1 0" "-1 0" "0 1" "0 -1")
RANDOM=13
# In the yard (before the first room, or after a run ended) a swipe goes right, out of the
# yard into the run; in a run, any way.
play_for() {  # play_for <seconds>
    local end=$(($(now_ms) + $1 * 1000)) dir
    while (($(now_ms) < end)); do
        if (($(rooms) == 0)) || grep -E "PLAYER DIED!|TIME'S UP!|SHOW HUD" "$glog" | tail -n 1 | grep -qv "SHOW HUD"; then
            dir="1 0"
        else
            dir=${ways[RANDOM % 4]}
        fi
        # shellcheck disable=SC2086
        swipe $dir
        n=$((n + 1))
        sleep 0.45
    done
}
# The peak after run N is taken once the game is back from it: the next run's first room shows.
peak_after() {  # peak_after <run>: plays until a room shows after that run ended; sets peak
    local deadline=$(($(now_ms) + 300000))
    while (($(now_ms) < deadline)); do
        if (($(runs) >= $1)) && grep -E "PLAYER DIED!|TIME'S UP!|SHOW HUD" "$glog" | tail -n 1 | grep -q "SHOW HUD"; then
            break
        fi
        play_for 1
    done
    peak=$(peak_kb "$gpid")
}
play_for 3
# Playing: the CPU share over the ten runs, the returns to the yard with their tallies included.
a=$(cpu_ticks "$gpid"); t0=$(now_ms)
peak_after 1; peak1=$peak
peak_after 10; peak10=$peak
c=$(cpu_ticks "$gpid"); t1=$(now_ms)
play_cpu=$(share "$a" "$c" "$(awk -v a="$t0" -v b="$t1" 'BEGIN { print (b - a) / 1000 }')")
play_seconds=$(((t1 - t0) / 1000))
done_runs=$(runs)
stop "$gpid"

mb() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }
printf '%-44s %10s %10s %8s\n' "figure" "game" "bare" "ratio"
printf '%-44s %9s%% %9s%% %8s\n' "still yard, CPU of one core (bare: 30 fps)" "$still_cpu_m" "$bare_cpu_m" "$(ratio "$still_cpu_m" "$bare_cpu_m")"
printf '%-44s %9s%% %9s%% %8s\n' "playing, CPU of one core (bare: 30 fps)" "$play_cpu" "$bare_cpu_m" "$(ratio "$play_cpu" "$bare_cpu_m")"
printf '%-44s %8sms %8sms %8s\n' "exec to the first presented frame" "$first_m" "$bare_first_m" "$(ratio "$first_m" "$bare_first_m")"
printf '%-44s %8sMB %8sMB %8s\n' "peak memory, still yard, 640x960" "$(mb "$still_peak_m")" "$(mb "$bare_peak_m")" "$(ratio "$still_peak_m" "$bare_peak_m")"
printf '%-44s %8sMB %8sMB %8s\n' "peak memory after run 1" "$(mb "$peak1")" "$(mb "$bare_peak_m")" "$(ratio "$peak1" "$bare_peak_m")"
printf '%-44s %8sMB %8sMB %8s\n' "peak memory after run 10 (runs: $done_runs)" "$(mb "$peak10")" "$(mb "$bare_peak_m")" "$(ratio "$peak10" "$bare_peak_m")"
echo "growth from run 1 to run 10: $(mb $((peak10 - peak1))) MB; $n swipes in $play_seconds s of play"
echo "samples: still ${still_cpu[*]} | bare 30 fps ${bare_cpu[*]} | first frame ${first[*]} | bare first frame ${bare_first[*]}"
echo "targets: still <= 5% and <= 0.25 x bare; playing <= bare; first frame <= bare + 60 ms; memory <= bare + 60 MB; growth <= 5 MB"
