# Waiting in the tests that drive real programs, bounded in seconds of the
# wall clock however slow the machine is. Source it, then:
#
#   within SECONDS WHAT CHECK [ARG...]
#
# tries CHECK every tenth of a second until it succeeds, for SECONDS at the
# most. The deadline is looked at before each try, so a try that is slow
# overshoots it by its own length at the most: a check that can be slow (a
# screenshot, the clip matcher on a long recording, a client of a stopped
# server) bounds its own commands with `timeout`. A check may leave in $seen
# what it found instead; when the time is up, within prints
#
#   waited SECONDS s for WHAT; had: SEEN
#
# and returns 1, so that the test's failure says what it waited for and what
# was there.

seen=""

# Microseconds since the epoch, into $now (digits only, whatever the locale's
# decimal sign).
wall_clock() { now=${EPOCHREALTIME//[!0-9]/}; }

within() {
    local seconds=$1 what=$2 now deadline
    shift 2
    seen=""
    wall_clock
    deadline=$((now + seconds * 1000000))
    while wall_clock && ((now < deadline)); do
        "$@" && return 0
        sleep 0.1
    done
    echo "waited $seconds s for $what${seen:+; had: $seen}"
    return 1
}
