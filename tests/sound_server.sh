#!/usr/bin/env bash
# A desktop sound server of the tests' own, headless, in a runtime folder of
# its own, with one null sink "out" (44100 Hz, stereo, 16 bits) whose monitor
# can be recorded. Shared by the sound tests, the session tests and the
# sound benchmark.
#
#   sound_server.sh missing pulseaudio|pipewire   prints the tools that are not installed
#   sound_server.sh start pulseaudio|pipewire DIR starts it; clients then use
#                                                 XDG_RUNTIME_DIR=DIR PULSE_RUNTIME_PATH=DIR/pulse
#   sound_server.sh pause DIR | resume DIR        SIGSTOP / SIGCONT the server the program talks to
#   sound_server.sh kill DIR                      SIGKILL the server and all it started
#   sound_server.sh record DIR FILE               records the sink's monitor, raw, into FILE
#   sound_server.sh stop-recording DIR            ends the recording, with what was rendered
#
# Pids are kept in DIR/*.pid. Exit status 0 on success, 1 when the server did
# not come up (its log is DIR/server.log), 2 for bad arguments.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/wait_lib.sh"

tools_for() {
    case $1 in
    pulseaudio) echo pulseaudio pactl parecord ;;
    pipewire) echo pipewire pipewire-pulse wireplumber dbus-daemon pactl parecord pw-metadata ;;
    *) return 1 ;;
    esac
}

client_env() {
    export XDG_RUNTIME_DIR=$1 PULSE_RUNTIME_PATH=$1/pulse
    unset PULSE_SERVER
}

spawn() { # DIR NAME COMMAND...: starts COMMAND in the background, pid in DIR/NAME.pid
    local dir=$1 name=$2
    shift 2
    "$@" >>"$dir/server.log" 2>&1 &
    echo $! >"$dir/$name.pid"
}

kill_pid_file() { # SIGNAL FILE
    [[ -f $2 ]] || return 0
    kill "-$1" "$(cat "$2")" 2>/dev/null
    return 0
}

# pactl waits for a server that does not answer: each call is bounded.
ask_server() { timeout 5 pactl "$@"; }

null_sink_ready() {
    local sinks
    sinks=$(ask_server list short sinks 2>&1)
    grep -q $'^[0-9]*\tout\t' <<<"$sinks" && return 0
    seen="the server's sinks: ${sinks:-none}"
    return 1
}
server_answers() {
    seen=$(ask_server info 2>&1) && return 0
    seen="pactl info: $seen"
    return 1
}
recording() {
    local streams
    streams=$(ask_server list short source-outputs 2>&1) && [[ -n $streams ]] && return 0
    seen="the server's recording streams: ${streams:-none}"
    return 1
}
ended() { ! kill -0 "$1" 2>/dev/null; }

# The null sinks do not rewind: a sound card plays what a sink rewrites in
# its buffer, but a monitor has already passed the first version on, and the
# recording would lose the first milliseconds of each announcement.
start_pulseaudio() {
    local dir=$1
    spawn "$dir" server pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
        --log-target=stderr -L module-native-protocol-unix \
        -L "module-null-sink sink_name=out rate=44100 format=s16le channels=2 norewinds=1"
    within 10 "pulseaudio's null sink" null_sink_ready
}

start_pipewire() {
    local dir=$1
    mkdir -p "$dir/config" "$dir/state"
    # PipeWire's own session bus, and a graph that runs at the clips' rate.
    dbus-daemon --session --fork --print-address=3 --print-pid=4 3>"$dir/bus.address" \
        4>"$dir/bus.pid" || return 1
    export DBUS_SESSION_BUS_ADDRESS
    DBUS_SESSION_BUS_ADDRESS=$(head -1 "$dir/bus.address")
    export XDG_CONFIG_HOME=$dir/config XDG_STATE_HOME=$dir/state
    spawn "$dir" graph pipewire
    within 5 "pipewire's socket $dir/pipewire-0" test -S "$dir/pipewire-0" || return 1
    spawn "$dir" session wireplumber
    spawn "$dir" server pipewire-pulse
    within 10 "pipewire-pulse to answer" server_answers || return 1
    pw-metadata -n settings 0 clock.force-rate 44100 >/dev/null 2>&1
    # Blocks of PipeWire's default size (1024 frames, 23 ms), whatever the
    # streams ask for: the graph of a test's own server shares the machine's
    # cores with builds and other tests, and smaller blocks leave it less time
    # for each.
    pw-metadata -n settings 0 clock.force-quantum 1024 >/dev/null 2>&1
    ask_server load-module module-null-sink sink_name=out rate=44100 format=s16le channels=2 norewinds=1 \
        >/dev/null 2>&1 || return 1
    within 10 "pipewire's null sink" null_sink_ready || return 1
    ask_server set-default-sink out
}

command=${1:-}
case $command in
missing)
    tools=$(tools_for "${2:-}") || exit 2
    for tool in $tools; do command -v "$tool" >/dev/null || printf '%s ' "$tool"; done
    exit 0
    ;;
start)
    [[ $# -eq 3 ]] || exit 2
    kind=$2 dir=$3
    mkdir -p "$dir/pulse" && chmod 700 "$dir"
    client_env "$dir"
    "start_$kind" "$dir" || exit 1
    exit 0
    ;;
pause) kill_pid_file STOP "$2/server.pid" ;;
resume) kill_pid_file CONT "$2/server.pid" ;;
kill)
    dir=$2
    for name in recorder server session graph bus; do
        kill_pid_file CONT "$dir/$name.pid"
        kill_pid_file KILL "$dir/$name.pid"
        rm -f "$dir/$name.pid"
    done
    rm -f "$dir/pulse/native" "$dir/pipewire-0" "$dir/pipewire-0-manager"
    ;;
record)
    dir=$2 file=$3
    client_env "$dir"
    # The recorder stands for the loudspeaker: it must not lose what the
    # server played when a busy machine keeps it waiting. So its fragments
    # are long enough for a late recorder to lose nothing, and it runs at a
    # real-time priority, below the server's own threads, where the machine
    # allows it.
    urgent=()
    chrt -f 20 true 2>/dev/null && urgent=(chrt -f 20)
    "${urgent[@]}" parecord -d out.monitor --raw --format=s16le --rate=44100 --channels=2 --latency-msec=100 \
        "$file" 2>>"$dir/server.log" &
    echo $! >"$dir/recorder.pid"
    # Recording once the stream has started to deliver.
    within 5 "the recording of the sink's monitor to start" recording || exit 1
    ;;
stop-recording)
    dir=$2
    [[ -f $dir/recorder.pid ]] || exit 0
    pid=$(cat "$dir/recorder.pid")
    sleep 0.3 # what the sink rendered last reaches the recording
    kill -INT "$pid" 2>/dev/null
    within 3 "parecord $pid to end after SIGINT" ended "$pid" || kill -KILL "$pid" 2>/dev/null
    rm -f "$dir/recorder.pid"
    ;;
*)
    sed -n '2,18p' "$0" >&2
    exit 2
    ;;
esac
