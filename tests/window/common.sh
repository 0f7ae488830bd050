# Shared by the window tests (sourced): run the calling script again under a fresh Xvfb, and give
# it an empty work folder with a profile of its own.
# shellcheck shell=bash

# under_xvfb <script arguments...>: unless already there, starts this script again under Xvfb
# with a 1280 by 1024 screen whose root window is black (-br), so that nothing but the program
# can put colours on the screen.
under_xvfb() {
    if [[ -z "${GR_UNDER_XVFB:-}" ]]; then
        exec xvfb-run -a -s "-screen 0 1280x1024x24 -br -nolisten tcp" env GR_UNDER_XVFB=1 "$0" "$@"
    fi
}

# fresh_work <folder>: empties the folder and keeps the test's profile in it, away from the user's.
fresh_work() {
    rm -rf "$1"
    mkdir -p "$1"
    export XDG_DATA_HOME="$1/data"
}

# fail <message>: prints it, the program's log ($log) and, where the test names one, its saved
# profile ($profile), and ends the test.
fail() {
    echo "$1"
    echo "---- program log:"
    cat "$log"
    if [[ -n "${profile:-}" ]]; then
        echo "---- profile:"
        cat "$profile" || true
    fi
    exit 1
}

# waitfor <text> <seconds> [n]: waits until the program ($pid) has written the text to its log
# ($log), n times when n is given.
waitfor() {
    local i
    for ((i = 0; i < $2 * 10; i++)); do
        (($(grep -cF -- "$1" "$log") >= ${3:-1})) && return 0
        kill -0 "$pid" 2>/dev/null || fail "the program ended while waiting for \"$1\""
        sleep 0.1
    done
    fail "no \"$1\" after $2 s"
}

# find_window: waits for the game's yard, then sets wid to its window and WIDTH and HEIGHT to the
# window's size.
find_window() {
    waitfor "TILESHEETS LOADED!" 30
    wid=$(xdotool search --sync --onlyvisible --name "Grill Rangers" | head -n 1)
    [[ -n "$wid" ]] || fail "no game window"
    eval "$(xdotool getwindowgeometry --shell "$wid")"
}
