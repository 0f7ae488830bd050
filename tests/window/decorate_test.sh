#!/usr/bin/env bash
# Decorate mode in a real window, under Xvfb, with a real mouse:
#   decorate_test.sh <grillrangers> <work folder>
# starts the game on a profile that holds a stove placed on cell (0, 0) of lodge room 0, walks
# into the lodge, opens decorate mode with its button, drags the stove to cell (4, 2), closes the
# mode (which saves), and ends the program. The saved profile must show the stove at (4, 2).
# Then it starts the program again, drags the stove from (4, 2) to (1, 7) and closes the mode:
# the profile then shows it at (1, 7), which it can only do if the restarted game stood the
# piece where the first run had put it.
set -euo pipefail

program=$1
work=$2

source "$(dirname "$0")/common.sh"
under_xvfb "$@"
fresh_work "$work"   # a fresh profile, away from the user's

profile="$XDG_DATA_HOME/grillrangers/grillrangers.json"
mkdir -p "$(dirname "$profile")"
# A player with some points (the lodge house is open), every hint seen, no gift due (no high
# score yet), and one stove standing in lodge room 0.
cat >"$profile" <<'JSON'
{"data": {"rank": 1, "score": 10, "highscore": 0, "coins": 0, "day": 1,
  "hastrained": true, "hastrainedlodge": true, "hastrainedfurni": true, "hastrainedshrine": true,
  "hastrainedprize": true, "hastrainedads": true,
  "furni": [["stove_white", 0, 1]], "layout": [["stove_white", 0, 0, 0]]},
 "format": "grillrangers-storage", "version": 1}
JSON

log=""
pid=""
trap '[[ -n "$pid" ]] && kill "$pid" 2>/dev/null || true' EXIT

# The window's pixels of a design point (x, y) of the 320 by 480 design space, fitted as the
# game fits it: scaled by the smaller ratio and centred.
at() {
    awk -v W="$WIDTH" -v H="$HEIGHT" -v x="$1" -v y="$2" 'BEGIN {
        u = W / 320; if (H / W < 480 / 320) u = H / 480;
        printf "%d %d", int((W - 320 * u) / 2 + x * u + 0.5), int((H - 480 * u) / 2 + y * u + 0.5) }'
}

click() {
    # shellcheck disable=SC2046
    xdotool mousemove --window "$wid" $(at "$1" "$2")
    sleep 0.2
    xdotool mousedown 1
    sleep 0.15
    xdotool mouseup 1
    sleep 0.3
}

# click_until <x> <y> <text>: clicks the design point until the program logs the text, three
# times at most (now and then, about one run in ten, a click comes to nothing here).
click_until() {
    local try i
    for try in 1 2 3; do
        ((try == 1)) || echo "the click at ($1, $2) brought no \"$3\"; once more" >&2
        click "$1" "$2"
        for ((i = 0; i < 30; i++)); do
            grep -qF -- "$3" "$log" && return 0
            kill -0 "$pid" 2>/dev/null || fail "the program ended while waiting for \"$3\""
            sleep 0.1
        done
    done
    import -window "$wid" "$work/no-$try.png" 2>/dev/null || true
    fail "no \"$3\" after three clicks (the window as it stood: $work/no-$try.png)"
}

# drag <x0> <y0> <x1> <y1>: presses at the first design point and moves in small steps to the second.
drag() {
    local k
    # shellcheck disable=SC2046
    xdotool mousemove --window "$wid" $(at "$1" "$2")
    sleep 0.2
    xdotool mousedown 1
    sleep 0.3
    for k in 1 2 3 4 5 6 7 8 9 10; do
        # shellcheck disable=SC2046
        xdotool mousemove --window "$wid" $(at "$(( $1 + ($3 - $1) * k / 10 ))" "$(( $2 + ($4 - $2) * k / 10 ))")
        sleep 0.05
    done
    sleep 0.3
    xdotool mouseup 1
    sleep 0.5
}

# A furniture cell's centre on the screen, in design units: the room's furniture layer stands 8
# units above the screen's top on a 2:3 window, cell (c, r) at (52 + 36c, 64 + 36r) in it. The
# stove is two cells wide: it is grabbed between its cells.
cell() { echo "$(( 52 + 36 * $1 + 18 )) $(( 64 + 36 * $2 + 18 - 8 ))"; }

# run <from column> <from row> <to column> <to row>: one run of the program that moves the stove.
run() {
    log="$work/program-$1$2.log"
    GR_QUIT_AFTER_FRAMES=100000 "$program" >"$log" 2>&1 &
    pid=$!
    find_window   # wid, WIDTH, HEIGHT
    # The uncovering wipe and the logo's flight are over after three seconds.
    sleep 3
    # A swipe to the left out of the yard enters lodge room 0.
    drag 200 300 80 300
    sleep 2
    # The decorate button, left of the top bar.
    click_until 76 16 "DECORATE MODE ON"
    sleep 1.5
    import -window "$wid" "$work/decorate-$1$2.png"
    local from to
    read -r -a from <<<"$(cell "$1" "$2")"
    read -r -a to <<<"$(cell "$3" "$4")"
    drag $(( from[0] + 18 )) "${from[1]}" "${to[0]}" "${to[1]}"
    # The top-left button cancels decorate mode, which saves the edited room.
    click_until 23 22 "DECORATE MODE OFF, LODGE SAVED"
    sleep 1
    kill "$pid"; wait "$pid" 2>/dev/null || true
    pid=""
}

# The stove's placement as the saved profile holds it: "column,row,room".
stove() { tr -d ' \t\n' <"$profile" | grep -o '"layout":\[\[[^]]*\]\]' | sed -E 's/.*"stove_white",([^]]*)\]\]/\1/; s/\.0//g'; }

run 0 0 4 2
[[ "$(stove)" == "4,2,0" ]] || fail "after the first run the stove is saved at \"$(stove)\", not 4,2,0"
run 4 2 1 7
[[ "$(stove)" == "1,7,0" ]] || fail "after the restart the stove is saved at \"$(stove)\", not 1,7,0"
echo "window ${WIDTH}x${HEIGHT}: the stove went from (0, 0) to (4, 2), and after a restart from there to (1, 7)"
