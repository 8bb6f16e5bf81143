#!/usr/bin/env bash
# Runs a Windows program of the build under Wine, in a Wine prefix of the
# build's own (TAVRO_WINEPREFIX, by default wine-prefix/ beside the program's
# build folder's CMakeCache.txt). The prefix is made quietly the first time,
# once even when tests start in parallel, within a bounded time, with no
# audio driver.
#   wine-run.sh PROGRAM.exe [ARGUMENTS...]
set -euo pipefail
program=$1
shift

# The build folder: the nearest folder above the program holding
# CMakeCache.txt.
build_dir() {
    local folder
    folder=$(cd "$(dirname "$program")" && pwd)
    while [[ $folder != / && ! -f $folder/CMakeCache.txt ]]; do
        folder=$(dirname "$folder")
    done
    [[ -f $folder/CMakeCache.txt ]] || folder=$(pwd)
    echo "$folder"
}

export WINEPREFIX=${TAVRO_WINEPREFIX:-$(build_dir)/wine-prefix}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
export WINEARCH=win64
# Wine keeps Windows' file names in the Unix file system in the encoding of
# the Unix locale: without a UTF-8 one it cannot write a Japanese name (the
# Start-menu shortcut タヴロ, a folder named in Japanese).
case ${LC_ALL:-${LC_CTYPE:-${LANG:-}}} in
*[Uu][Tt][Ff]-8* | *[Uu][Tt][Ff]8*) ;;
*) export LC_ALL=C.UTF-8 ;;
esac
# Making the prefix takes no longer than this many seconds.
prefix_bound=180

# Made in full once this file is there: Wine writes its own files early.
made=$WINEPREFIX/.made-by-wine-run
if [[ ! -f $made ]]; then
    mkdir -p "$(dirname "$WINEPREFIX")"
    (
        flock -w "$prefix_bound" 9 || {
            echo "wine-run.sh: waited ${prefix_bound} s for another run to make $WINEPREFIX" >&2
            exit 1
        }
        if [[ ! -f $made ]]; then
            # Without a display, so that no dialog of Wine's shows while it
            # sets the prefix up.
            if ! env -u DISPLAY -u WAYLAND_DISPLAY timeout "$prefix_bound" wineboot -i \
                >/dev/null 2>&1; then
                echo "wine-run.sh: wineboot -i failed to make $WINEPREFIX, or took over ${prefix_bound} s" >&2
                exit 1
            fi
            # No audio driver: the suite is silent whatever the machine's
            # sound, and a program of it finds no audio device.
            if ! env -u DISPLAY -u WAYLAND_DISPLAY timeout "$prefix_bound" wine reg add \
                'HKCU\Software\Wine\Drivers' /v Audio /d '' /f >/dev/null 2>&1; then
                echo "wine-run.sh: could not turn Wine's audio driver off in $WINEPREFIX" >&2
                exit 1
            fi
            # The user's temporary folder, which Wine otherwise makes only
            # when something first needs it: programs started at once in
            # the new prefix would find it missing.
            local_temp=$(env -u DISPLAY -u WAYLAND_DISPLAY timeout "$prefix_bound" wine cmd.exe /c \
                echo %TEMP% 2>/dev/null | tr -d '\r') &&
                local_temp=$(timeout "$prefix_bound" winepath -u "$local_temp" 2>/dev/null) &&
                mkdir -p "$local_temp" || {
                echo "wine-run.sh: could not make the temporary folder of $WINEPREFIX" >&2
                exit 1
            }
            timeout "$prefix_bound" wineserver -w || true
            touch "$made"
        fi
    ) 9>"$WINEPREFIX.lock"
fi

exec wine "$program" "$@"
