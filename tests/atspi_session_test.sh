#!/usr/bin/env bash
# What a screen reader is told: the real tavro on Xvfb with its accessibility
# bridge on, on a session bus of its own with the AT-SPI bus and registry,
# read with pyatspi as Orca reads it (tests/atspi_tree.py): the menu items'
# names, key bindings and states beside what is drawn, the board, and the
# texts of the boxes.
#
# Usage: atspi_session_test.sh TAVRO CLIP_MATCH
set -euo pipefail

tavro=$1 clip_match=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x11_session_lib.sh"
require_tools xdotool dbus-run-session /usr/bin/python3
[[ -x /usr/libexec/at-spi-bus-launcher ]] || { echo "skipped: at-spi2-core is not installed"; exit 77; }
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "skipped: python3-pyatspi is not installed"; exit 77; }
inside_xvfb "$0" "$@"
if [[ -z ${TAVRO_INSIDE_DBUS:-} ]]; then
    TAVRO_INSIDE_DBUS=1 exec dbus-run-session -- "$0" "$@"
fi

work=$(mktemp -d)
pid=""
finish() {
    [[ -n $pid ]] && kill -KILL "$pid" 2>/dev/null || true
    rm -rf "$work"
}
trap finish EXIT

export XDG_CONFIG_HOME=$work/config SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$work/audio.raw
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
"$tavro" 2>"$work/stderr" &
pid=$!
within 15 "a window of process $pid" find_window "$pid" || fail "no window appeared"
focus_window "$window"

# Its own waits add up to about 300 s.
status=0
timeout 340 /usr/bin/python3 "$here/atspi_tree.py" "$pid" "$window" "$clip_match" "$work/audio.raw" ||
    status=$?
((status != 124)) || fail "waited 340 s for the accessible tree to be read through"
((status == 0)) || fail "a screen reader is not told what the window shows"
echo passed
