# What a blind player hears: the real program with the real screen reader.
# Source it from a script that runs on an Xvfb of its own (inside_xvfb) and a
# session bus of its own (dbus-run-session), then:
#
#   orca_session_tools        skips the test (status 77) when a tool the
#                             session needs is not installed
#   orca_session_start TAVRO  starts, each bounded in seconds, the window
#                             manager (openbox), the AT-SPI bus with a screen
#                             reader on, speech-dispatcher writing what it
#                             would say into a file instead of a sound card,
#                             Orca with its defaults and its debug log, and
#                             the program with its own sound off; sets $pid
#                             and $window
#   orca_key KEY SECONDS [WORDS]
#                             types KEY into the program's window (none:
#                             takes what Orca said since the program
#                             started) and waits up to SECONDS until Orca
#                             has spoken for it (and WORDS, an extended
#                             regular expression, is in what it said, when
#                             given), then until neither its log nor the
#                             synthesizer's file has grown for 300 ms; sets
#                               $said      Orca's speech for the key (the
#                                          debug log's SPEECH OUTPUT lines,
#                                          joined by " | ")
#                               $heard     what the speech synthesizer was
#                                          given (after speech-dispatcher's
#                                          own reading of punctuation)
#                               $focus     what has the keyboard in the
#                                          window after it, as the program
#                                          told Orca ("[role | name]")
#                               $spoke_ms  milliseconds from the key (in a
#                                          chord, the last one) to
#                                          Orca's first speech for it (not
#                                          counting its echo of the key), by
#                                          Orca's own clock; "-" if none
#                             returns 1, with what it waited for in $seen,
#                             when the time was up first; 2 when the key
#                             could not be typed
#   orca_session_stop         stops all of it (the script's EXIT trap), and
#                             removes its files unless ORCA_SESSION_KEEP is
#                             set (Orca's debug log is orca.log there)
#
# No locale is set: the program shows Japanese whatever the machine's locale,
# and Orca speaks its own words (role and state names) in English.

source "$(dirname "${BASH_SOURCE[0]}")/x11_session_lib.sh"

orca_session_tools() {
    require_tools xdotool xprop openbox speech-dispatcher orca /usr/bin/python3
    [[ -x /usr/libexec/at-spi-bus-launcher ]] || { echo "skipped: at-spi2-core is not installed"; exit 77; }
    [[ -x /usr/lib/speech-dispatcher-modules/sd_generic ]] ||
        { echo "skipped: speech-dispatcher's generic output module is not installed"; exit 77; }
    compgen -G "/usr/lib/*/speech-dispatcher/spd_libao.so" >/dev/null ||
        { echo "skipped: speech-dispatcher-audio-plugins is not installed"; exit 77; }
    /usr/bin/python3 -c 'import speechd, pyatspi' 2>/dev/null ||
        { echo "skipped: python3-speechd or python3-pyatspi is not installed"; exit 77; }
}

work=""
pid=""
orca_session_pids=()

# Last started, first stopped; whatever does not end on SIGTERM within 5 s
# is killed.
orca_session_stop() {
    local i p
    for ((i = ${#orca_session_pids[@]} - 1; i >= 0; i--)); do
        p=${orca_session_pids[i]}
        kill -TERM "$p" 2>/dev/null || continue
        within 5 "process $p to end on SIGTERM" ended "$p" >/dev/null || kill -KILL "$p" 2>/dev/null || true
    done
    orca_session_pids=()
    [[ -z $work || -n ${ORCA_SESSION_KEEP:-} ]] || rm -rf "$work"
}

# Runs "$@" in the background, as one of the session's processes.
orca_session_run() {
    local log=$1
    shift
    "$@" >"$log" 2>&1 &
    orca_session_pids+=($!)
}

orca_session_start() {
    local tavro=$1 here
    here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
    work=$(mktemp -d)
    mkdir -p "$work"/{home,config,data,cache,runtime,speechd/modules,orca}
    chmod 700 "$work/runtime"
    unset LANG LANGUAGE LC_ALL LC_CTYPE LC_MESSAGES
    export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data \
        XDG_CACHE_HOME=$work/cache XDG_RUNTIME_DIR=$work/runtime GSETTINGS_BACKEND=memory \
        SPEECHD_ADDRESS=unix_socket:$work/speechd.sock
    orca_log=$work/orca.log heard_file=$work/heard
    : >"$orca_log"
    : >"$heard_file"

    orca_session_run "$work/openbox.log" openbox --sm-disable
    within 30 "openbox to manage the screen" window_manager_up ||
        orca_session_fail "openbox did not start" "$work/openbox.log"

    # A desktop whose screen reader is on: toolkits read this on the bus.
    orca_session_run "$work/at-spi.log" /usr/libexec/at-spi-bus-launcher --launch-immediately --a11y=1 --screen-reader=1
    within 30 "the AT-SPI bus to take its name" accessibility_bus_up ||
        orca_session_fail "the AT-SPI bus did not start" "$work/at-spi.log"

    speech_dispatcher_config
    orca_session_run "$work/speechd.log" speech-dispatcher --run-single --timeout 0 \
        --config-dir "$work/speechd" --socket-path "$work/speechd.sock" --log-dir "$work/speechd"
    within 30 "speech-dispatcher to open $work/speechd.sock" test -S "$work/speechd.sock" ||
        orca_session_fail "speech-dispatcher did not start" "$work/speechd.log"

    orca_session_run "$work/orca.out" /usr/bin/python3 "$here/orca_launch.py" \
        --debug-file="$orca_log" --user-prefs "$work/orca"
    orca_pid=$!
    within 60 "Orca to say it is on" orca_said 0 "Screen reader on" || {
        tail -n 20 "$orca_log"
        orca_session_fail "Orca did not start" "$work/orca.out"
    }

    program_log_from=$(stat -c %s "$orca_log") program_heard_from=$(stat -c %s "$heard_file")
    program_time=$(date +%H:%M:%S.%N)
    TAVRO_AUDIO=none "$tavro" 2>"$work/stderr" &
    pid=$!
    orca_session_pids+=("$pid")
    within 30 "a window of process $pid" find_window "$pid" || fail "no window appeared"
    # The window manager gives the keyboard to the window it activates.
    timeout 10 xdotool windowactivate --sync "$window" ||
        fail "waited 10 s for openbox to activate window $window"
    focus_window "$window"
}

orca_session_fail() {
    echo "--- $2:"
    cat "$2" 2>/dev/null || true
    fail "$1"
}

window_manager_up() {
    seen=$(timeout 3 xprop -root _NET_SUPPORTING_WM_CHECK 2>&1)
    [[ $seen == *"window id"* ]]
}

# Asked without starting it: the bus's own launcher would start another.
accessibility_bus_up() {
    seen=$(timeout 3 dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>&1)
    [[ $seen == *"boolean true"* ]]
}

# speech-dispatcher with one output module, the generic one, whose "speech
# synthesizer" appends each text to $heard_file; its sound goes nowhere (the
# generic module asks for a sound output all the same).
speech_dispatcher_config() {
    cat >"$work/speechd/speechd.conf" <<EOF
LogLevel 3
AudioOutputMethod "libao"
AddModule "text" "sd_generic" "text.conf"
DefaultModule text
EOF
    cat >"$work/speechd/modules/text.conf" <<EOF
GenericExecuteSynth "printf '%s\\\\n' \\'\$DATA\\' >>$heard_file"
GenericLanguage "en" "english" "utf-8"
GenericLanguage "ja" "japanese" "utf-8"
AddVoice "en" "male1" "text"
AddVoice "ja" "male1" "text"
EOF
    echo default_driver=null >"$HOME/.libao"
}

# Orca's speech in its debug log from byte $1 on, one line each, as
# "HH:MM:SS.micro<TAB>text<TAB>echo" for the echo of a key Orca heard typed,
# "...<TAB>speech" for the rest. A text of several lines goes on over lines
# indented by 18 spaces; it is put together on one.
orca_speech_since() {
    tail -c +$(($1 + 1)) "$orca_log" | awk '
        function flush() { if (speech != "") print speech; speech = "" }
        /^[0-9][0-9]:[0-9][0-9]:[0-9][0-9]\.[0-9]+ - / {
            flush()
            if (index($0, " - SPEECH OUTPUT: \047")) speech = $0
            next
        }
        speech != "" && /^                  / { speech = speech " " substr($0, 19); next }
        { flush() }
        END { flush() }' |
        sed -n -e "s/^\([0-9:.]*\) - SPEECH OUTPUT: '\(.*\)' {.*}$/\1\t\2\techo/p" \
            -e "t" -e "s/^\([0-9:.]*\) - SPEECH OUTPUT: '\(.*\)'\( voice=[a-z]*\)\?\({.*}\)\?$/\1\t\2\tspeech/p"
}

# Whether Orca said $2 (an extended regular expression) since byte $1.
orca_said() {
    seen=$(orca_speech_since "$1" | cut -f2 | paste -sd'|')
    [[ $seen =~ $2 ]]
}

# State of one wait of orca_key.
key_log_from=0 key_heard_from=0 key_words="" key_sizes="" key_changed=0

speech_settled() {
    local sizes
    sizes="$(stat -c %s "$orca_log") $(stat -c %s "$heard_file")"
    wall_clock
    if [[ $sizes != "$key_sizes" ]]; then
        key_sizes=$sizes key_changed=$now
    fi
    said=$(orca_speech_since "$key_log_from" | cut -f2 | paste -sd'|' | sed 's/|/ | /g')
    seen="Orca said: ${said:-nothing}"
    kill -0 "$orca_pid" 2>/dev/null || seen+=" (Orca has ended)"
    kill -0 "$pid" 2>/dev/null || seen+=" (the program has ended)"
    [[ -n $said ]] || return 1
    [[ -z $key_words || $said =~ $key_words ]] || return 1
    ((now - key_changed >= 300000))
}

orca_key() {
    local key=$1 seconds=$2 first key_time status=0
    key_words=${3:-}
    key_log_from=$(stat -c %s "$orca_log") key_heard_from=$(stat -c %s "$heard_file")
    key_sizes="" said="" heard="" focus="" spoke_ms="-"
    key_time=$(date +%H:%M:%S.%N)
    if [[ -z $key ]]; then
        key_log_from=$program_log_from key_heard_from=$program_heard_from key_time=$program_time
    else
        type_key "$key" || {
            seen="could not type $key: $seen"
            return 2
        }
    fi
    within "$seconds" "Orca's speech for $key${key_words:+ with /$key_words/} and 300 ms of quiet" \
        speech_settled >"$work/wait" || status=1
    seen=$(<"$work/wait")
    said=$(orca_speech_since "$key_log_from" | cut -f2 | paste -sd'|' | sed 's/|/ | /g')
    heard=$(tail -c +$((key_heard_from + 1)) "$heard_file" | paste -sd' ')
    focus=$(tail -c +$((key_log_from + 1)) "$orca_log" |
        sed -n 's/^.* - EVENT MANAGER: object:state-changed:focused for \(\[.*\]\) in \[application | [^]]*\] (1, .*$/\1/p' |
        tail -n1)
    first=$(orca_speech_since "$key_log_from" | awk -F'\t' '$3 == "speech" { print $1; exit }')
    [[ -z $first ]] || spoke_ms=$(clock_ms_between "$key_time" "$first")
    return "$status"
}

# As a player types a chord, each step once Orca has had the one before:
# the modifiers held down, the key, the modifiers let go. The program hands
# each key to Orca and takes it back only when Orca has answered, while its
# menu shortcut acts at once; a modifier let go before Orca has answered its
# press comes back late, and the menu bar takes it for the Alt key alone.
type_key() {
    local chord=$1 modifiers key mark
    if [[ $chord != *+* ]]; then
        timeout 5 xdotool key "$chord"
        return
    fi
    modifiers=${chord%+*} key=${chord##*+}
    mark=$(stat -c %s "$orca_log")
    # shellcheck disable=SC2086 # one word each
    timeout 5 xdotool keydown ${modifiers//+/ } || return 1
    within 20 "Orca to have the press of ${modifiers}" orca_had_key "$mark" PRESSED '' || return 1
    mark=$(stat -c %s "$orca_log") key_time=$(date +%H:%M:%S.%N)
    timeout 5 xdotool key "$key" || return 1
    # Its name is empty in Orca's log when Ctrl is down: any key let go is it.
    within 20 "Orca to have $key let go" orca_had_key "$mark" RELEASED || return 1
    # shellcheck disable=SC2086 # one word each
    timeout 5 xdotool keyup ${modifiers//+/ }
}

# Whether Orca has dealt with a key event (PRESSED or RELEASED) since byte
# $1 of its debug log.
orca_had_key() {
    seen=$(tail -c +$(($1 + 1)) "$orca_log" | grep -o "^^^^^^ PROCESS ATSPI_KEY_$2_EVENT: '[^']*' ([0-9]*)" | paste -sd' ')
    [[ -n $seen ]]
}

# Milliseconds from one time of day (HH:MM:SS.fraction) to a later one.
clock_ms_between() {
    local from to
    from=$(time_of_day_ms "$1") to=$(time_of_day_ms "$2")
    echo $(((to - from + 86400000) % 86400000))
}

time_of_day_ms() {
    local h m s
    IFS=: read -r h m s <<<"$1"
    s=${s}000000
    echo $(((10#$h * 3600 + 10#$m * 60 + 10#${s%%.*}) * 1000 + 10#$(cut -c1-3 <<<"${s#*.}")))
}
