#!/usr/bin/env bash
# Runs a Windows program under Wine on an Xvfb of its own, for tests that
# make windows (Wine needs a display for them), in a Wine prefix of the
# run's own. Usage: on_xvfb.sh EMULATOR PROGRAM.exe [ARGUMENTS...]
set -euo pipefail
source "$(dirname "$0")/../x11_session_lib.sh"
require_tools wine
inside_xvfb "$0" "$@"

work=$(mktemp -d)
export TAVRO_WINEPREFIX=$work/prefix
trap 'WINEPREFIX=$TAVRO_WINEPREFIX timeout 20 wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
emulator=$1
shift
"$emulator" "$@"
