#!/usr/bin/env bash
# tavro-cli answers its engine commands without loading the sound or window
# libraries, and loads the sound module (and through it the sound library)
# for `say` alone.
#   cli_libraries_test.sh TAVRO_CLI
set -euo pipefail
export LC_ALL=C
cli=$1
problems=0
problem() {
    echo "FAILED: $*"
    problems=$((problems + 1))
}

# The shared objects a run of the command loads, one file name a line.
loaded() {
    LD_DEBUG=files "$cli" "$@" 2>&1 >/dev/null | sed -n 's/.*file=\([^ ]*\) \[0\];  needed by.*/\1/p; s/.*file=\([^ ]*\) \[0\];  dynamically loaded by.*/\1/p' | sort -u
}

sound_or_window='libSDL2|libpulse|libcanberra|libasound|libQt6|libX11|libxcb|libwayland|tavro-cli-sound'
start=---------------------------OX------XO---------------------------
for command in "move $start X 1" "perft 3" "--help"; do
    # shellcheck disable=SC2086
    libraries=$(loaded $command)
    [[ -n $libraries ]] || problem "tavro-cli $command: no loaded library seen (LD_DEBUG)"
    unwanted=$(grep -E "$sound_or_window" <<<"$libraries" || true)
    [[ -z $unwanted ]] || problem "tavro-cli $command loads $(tr '\n' ' ' <<<"$unwanted")"
done

libraries=$(SDL_AUDIODRIVER=dummy loaded say error)
grep -q 'tavro-cli-sound' <<<"$libraries" || problem "say does not load the sound module: $libraries"
grep -Eq 'libSDL2|libpulse' <<<"$libraries" || problem "say does not load a sound library: $libraries"
said=$(SDL_AUDIODRIVER=dummy "$cli" say error) || problem "say error failed: $said"
[[ $said == $'clips: 200\naudio: SDL dummy' ]] || problem "say error printed: $said"

((problems == 0)) || exit 1
echo "passed: engine commands load no sound or window library; say loads the sound module"
