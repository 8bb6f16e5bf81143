# Shared by the session tests of the real program on Xvfb. Source it, then:
#   require_tools TOOL...    skips the test (status 77) when one is missing
#   inside_xvfb "$0" "$@"    runs the calling script again on an Xvfb of its own
#   within SECONDS CMD...    waits up to SECONDS for CMD to succeed
#   fail MESSAGE             ends the test, with the program's $work/stderr
#   find_window PID [TITLE]  sets $window to a shown window of process PID
#                            (titled TITLE, when given); fails if there is none
#   window_title WINDOW      the window's title, as the desktop shows it
#   find_box PID WINDOW      sets $box to a shown window of PID other than WINDOW
#   cursor_at COL ROW        whether the board of $window shows the cursor on
#                            square (COL, ROW), each 0..7 (needs import, convert)
#
# Windows are found by the process that owns them and titles read from
# _NET_WM_NAME, which is UTF-8 whatever the locale, so that no session
# depends on the machine's locale.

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
    for ((tenth = 0; tenth < 300; ++tenth)); do
        read -r display <"$xvfb_dir/display" || true
        [[ -n $display ]] && break
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    if [[ -z $display ]]; then
        echo "FAILED: Xvfb did not start:"
        cat "$xvfb_dir/log"
        exit 1
    fi
    DISPLAY=:$display TAVRO_INSIDE_XVFB=1 "$@" || status=$?
    exit "$status"
}

within() {
    local seconds=$1
    shift
    for ((tenth = 0; tenth < seconds * 10; ++tenth)); do
        if "$@"; then return 0; fi
        sleep 0.1
    done
    return 1
}

fail() {
    echo "FAILED: $*"
    echo "--- the program's error output:"
    cat "${work:-/nonexistent}/stderr" 2>/dev/null || true
    exit 1
}

window_title() { xdotool getwindowname "$1" 2>/dev/null; }

window=""
find_window() {
    local pid=$1 candidate
    for candidate in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
        if [[ $# -lt 2 || $(window_title "$candidate") == "$2" ]]; then
            window=$candidate
            return 0
        fi
    done
    return 1
}

box=""
# Sets $box to a shown window of process $1 other than window $2: a message
# box or dialog that the program opened over its main window.
find_box() {
    local candidate
    for candidate in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
        if [[ $candidate != "$2" ]]; then
            box=$candidate
            return 0
        fi
    done
    return 1
}

# The view sits inside a 2-pixel edge, below the menu bar, which takes what
# the window has above the board's 400 pixels; the cursor square is green.
cursor_at() {
    local height menu_bar colour
    height=$(xdotool getwindowgeometry --shell "$window" | sed -n 's/^HEIGHT=//p')
    menu_bar=$((height - 400))
    colour=$(import -window "$window" png:- |
        convert - -format "%[pixel:p{$(($1 * 50 + 4)),$((menu_bar + $2 * 50 + 4))}]" info:)
    [[ $colour == *"0,128,0"* ]]
}
