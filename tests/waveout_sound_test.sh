#!/usr/bin/env bash
# The program's waveOut output under Wine (tests/waveout_sound_test.cpp),
# heard through a PulseAudio server of the test's own: Wine's sound goes to
# it through winepulse, and its null sink's monitor is recorded. Then the
# same program where no device exists: with Wine's audio driver turned off,
# and without a sound server.
#
#   waveout_sound_test.sh TEST_EXE
#       runs the test program; WINEPREFIX, when set, is the Wine prefix to
#       use (made when missing), else one of the test's own is made and
#       removed. Exit status 77 (skipped) without Wine or PulseAudio.
#   waveout_sound_test.sh control DIR COMMAND [FILE]
#       for the test program: runs tests/sound_server.sh COMMAND DIR [FILE]
#       and writes its exit status into DIR/control.status (Wine starts a
#       Unix program without a handle to wait on).
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/wait_lib.sh"

if [[ ${1:-} == control ]]; then
    dir=$2 command=$3
    shift 3
    "$here/sound_server.sh" "$command" "$dir" "$@" >>"$dir/control.log" 2>&1
    status=$?
    echo "$status" >"$dir/control.status.part" && mv "$dir/control.status.part" "$dir/control.status"
    exit "$status"
fi

test_exe=${1:?usage: waveout_sound_test.sh TEST_EXE}
missing=$("$here/sound_server.sh" missing pulseaudio)
command -v wine >/dev/null || missing+="wine "
if [[ -n $missing ]]; then
    echo "SKIPPED: not installed: $missing"
    exit 77
fi

export WINEDEBUG=-all
own_prefix=""
if [[ -z ${WINEPREFIX:-} ]]; then
    own_prefix=$(mktemp -d /tmp/tavro-waveout-wine-XXXXXX)
    export WINEPREFIX=$own_prefix
fi
sound_dir=$(mktemp -d /tmp/tavro-waveout-sound-XXXXXX)

drivers_key='HKCU\Software\Wine\Drivers'
# Wine's registry is changed through its own tool, each call bounded.
wine_reg() { timeout 60 wine reg "$@" >/dev/null 2>&1; }

cleanup() {
    wine_reg delete "$drivers_key" /v Audio /f
    timeout 30 wineserver -k 2>/dev/null
    "$here/sound_server.sh" kill "$sound_dir"
    rm -rf "$sound_dir"
    [[ -n $own_prefix ]] && rm -rf "$own_prefix"
}
trap cleanup EXIT

if [[ ! -f $WINEPREFIX/system.reg ]]; then
    timeout 300 wineboot -i >/dev/null 2>&1 || {
        echo "FAILED: wineboot did not make the prefix $WINEPREFIX within 300 s"
        exit 1
    }
fi
wine_reg delete "$drivers_key" /v Audio /f # the default drivers, winepulse first

if ! "$here/sound_server.sh" start pulseaudio "$sound_dir"; then
    echo "FAILED: the sound server did not start; its log:"
    tail -20 "$sound_dir/server.log"
    exit 1
fi
export XDG_RUNTIME_DIR=$sound_dir PULSE_RUNTIME_PATH=$sound_dir/pulse
unset PULSE_SERVER
export TAVRO_SOUND_DIR=$sound_dir
export TAVRO_HOST_CONTROL="Z:${here//\//\\}\\waveout_sound_test.sh"

failures=0
# run EXPECT [GTEST ARGS...]: the test program under Wine, bounded.
run() {
    local expect=$1 status=0
    shift
    TAVRO_WAVEOUT_EXPECT=$expect timeout 300 wine "$test_exe" "$@" || status=$?
    if ((status == 124)); then
        echo "FAILED: the test program ($expect) did not end within 300 s"
    fi
    ((status == 0)) || failures=$((failures + 1))
}

run device
if ((failures > 0)); then
    echo "--- what tests/sound_server.sh said for the test program:"
    cat "$sound_dir/control.log" 2>/dev/null
fi

# No audio device: Wine's audio driver turned off for the prefix. The
# server still runs, so a device found anyway would be winepulse's.
timeout 30 wineserver -w 2>/dev/null
wine_reg add "$drivers_key" /v Audio /d "" /f
run none --gtest_filter='NoAudioDevice.*'
wine_reg delete "$drivers_key" /v Audio /f

# No sound server at all, Wine's drivers as they are: without a sound card
# of the machine's own either, there is no device.
"$here/sound_server.sh" kill "$sound_dir"
if [[ -e /dev/snd ]]; then
    echo "note: this machine has a sound card (/dev/snd), which Wine may play on without a" \
        "server: the case without a server is left out"
else
    run none --gtest_filter='NoAudioDevice.*'
fi

((failures == 0))
