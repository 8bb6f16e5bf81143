# Shared by the session tests of the real program on Xvfb. Source it, then:
#   require_tools TOOL...    skips the test (status 77) when one is missing
#   inside_xvfb "$0" "$@"    runs the calling script again on an Xvfb of its own
#   within SECONDS WHAT CHECK...  waits up to SECONDS for CHECK (wait_lib.sh)
#   fail MESSAGE             ends the test, with the program's $work/stderr
#   find_window PID [TITLE]  sets $window to a shown window of process PID
#                            (titled TITLE, when given); fails if there is none
#   focus_window WINDOW      gives WINDOW the keyboard; fails if it does not take it
#   window_title WINDOW      the window's title, as the desktop shows it
#   find_box PID WINDOW      sets $box to a shown window of PID other than WINDOW
#   no_box PID WINDOW        whether PID shows no window but WINDOW
#   ended PID                whether process PID has ended
#   terminate PID            ends process PID with SIGTERM; fails if it goes on
#   cursor_at COL ROW        whether the board of $window shows the cursor on
#                            square (COL, ROW), each 0..7 (needs import, convert)
# The checks leave in $seen what they found instead, for within to tell.
#
# Windows are found by the process that owns them and titles read from
# _NET_WM_NAME, which is UTF-8 whatever the locale, so that no session
# depends on the machine's locale.

source "$(dirname "${BASH_SOURCE[0]}")/wait_lib.sh"

require_tools() {
    local tool
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null; then
            echo "skipped: $tool is not installed (scripts/setup installs it)"
            exit 77
        fi
    done
}

# Starts Xvfb on a display it chooses itself (so that sessions running side
# by side never race for one) and never resets it between clients (a client
# connecting while the server resets would be refused), runs the script
# again with DISPLAY set, then stops the server.
inside_xvfb() {
    [[ -n ${TAVRO_INSIDE_XVFB:-} ]] && return 0
    require_tools Xvfb
    local xvfb_dir xvfb_pid display="" status=0
    xvfb_dir=$(mktemp -d)
    : >"$xvfb_dir/display"
    Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 800x600x24 \
        3>"$xvfb_dir/display" 2>"$xvfb_dir/log" &
    xvfb_pid=$!
    # shellcheck disable=SC2064 # the values are fixed now, on purpose
    trap "kill $xvfb_pid 2>/dev/null || true; rm -rf '$xvfb_dir'" EXIT
    # Named, or there is no server to wait for any more.
    xvfb_up() {
        read -r display <"$xvfb_dir/display" || true
        [[ -n $display ]] || ! kill -0 "$xvfb_pid" 2>/dev/null
    }
    if ! within 30 "Xvfb to name its display" xvfb_up || [[ -z $display ]]; then
        echo "FAILED: Xvfb did not start:"
        cat "$xvfb_dir/log"
        exit 1
    fi
    DISPLAY=:$display TAVRO_INSIDE_XVFB=1 "$@" || status=$?
    exit "$status"
}

# A program that has ended already is waited for, to tell its status too.
fail() {
    local status=0
    echo "FAILED: $*"
    if [[ -n ${pid:-} ]] && ! kill -0 "$pid" 2>/dev/null; then
        wait "$pid" 2>/dev/null || status=$?
        if ((status > 128)); then
            echo "--- the program had ended, killed by SIG$(kill -l $((status - 128)))"
        elif ((status != 127)); then
            echo "--- the program had ended, with status $status"
        fi
    fi
    echo "--- the program's error output:"
    cat "${work:-/nonexistent}/stderr" 2>/dev/null || true
    exit 1
}

# Each X request is bounded: a server that stops answering ends the try.
window_title() { timeout 3 xdotool getwindowname "$1" 2>/dev/null; }
shown_windows() { timeout 3 xdotool search --onlyvisible --pid "$1" 2>/dev/null; }

focus_window() {
    timeout 10 xdotool windowfocus --sync "$1" && return 0
    fail "waited 10 s for window $1 to take the keyboard; it is on $(timeout 3 xdotool getwindowfocus 2>&1)"
}

# Sets $seen to the windows of process $1 that a check found ($2...).
saw_windows() {
    local pid=$1 IFS=,
    shift
    if kill -0 "$pid" 2>/dev/null; then
        seen="shown windows of process $pid: ${*:-none}"
    else
        seen="process $pid has ended"
    fi
}

window=""
find_window() {
    local candidate title found=()
    for candidate in $(shown_windows "$1"); do
        [[ $# -lt 2 ]] || title=$(window_title "$candidate")
        if [[ $# -lt 2 || $title == "$2" ]]; then
            window=$candidate
            return 0
        fi
        found+=("$candidate '$title'")
    done
    saw_windows "$1" "${found[@]}"
    return 1
}

box=""
# Sets $box to a shown window of process $1 other than window $2: a message
# box or dialog that the program opened over its main window.
find_box() {
    local candidate found=()
    for candidate in $(shown_windows "$1"); do
        if [[ $candidate != "$2" ]]; then
            box=$candidate
            return 0
        fi
        found+=("$candidate")
    done
    saw_windows "$1" "${found[@]}"
    return 1
}

no_box() {
    find_box "$1" "$2" || return 0
    seen="box $box is still shown"
    return 1
}

ended() {
    kill -0 "$1" 2>/dev/null || return 0
    seen="process $1 still runs"
    return 1
}

terminate() {
    kill -TERM "$1" 2>/dev/null || true
    within 10 "process $1 to end on SIGTERM" ended "$1" || fail "the program went on after SIGTERM"
    wait "$1" 2>/dev/null || true
}

# The view sits inside a 2-pixel edge, below the menu bar, which takes what
# the window has above the board's 400 pixels; the cursor square is green.
cursor_at() {
    local height menu_bar colour
    height=$(timeout 3 xdotool getwindowgeometry --shell "$window" | sed -n 's/^HEIGHT=//p')
    menu_bar=$((${height:-400} - 400))
    colour=$(timeout 5 import -window "$window" png:- |
        timeout 5 convert - -format "%[pixel:p{$(($1 * 50 + 4)),$((menu_bar + $2 * 50 + 4))}]" info:)
    [[ $colour == *"0,128,0"* ]] && return 0
    seen="square ($1, $2) of window $window shows ${colour:-nothing (no screenshot)}"
    return 1
}
