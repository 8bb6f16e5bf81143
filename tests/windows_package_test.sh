#!/usr/bin/env bash
# The Windows packages as a player gets them. cpack makes the installer and
# the zip from the build (the installer compressed with zlib rather than
# the shipped LZMA, which takes a minute longer and changes nothing else);
# then, in a Wine prefix of the test's own, made without a display:
# - the zip holds one folder whose programs need no DLL but Windows' own,
#   and its tavro-cli.exe answers a move;
# - the installer, silent (/S), puts the files in C:\Program Files\Tavro
#   (not in Program Files (x86)), the Start-menu shortcut タヴロ and the
#   Add/Remove Programs entry; the installed tavro-cli.exe answers a move,
#   and the installed tavro.exe (where the build has it) opens its window
#   on a Wine desktop on an Xvfb of the test's own, and Escape closes it;
#   nothing is written into the install folder meanwhile;
# - the uninstaller, silent, takes the folder, the shortcut and the entry
#   away again.
# Usage: windows_package_test.sh CPACK BUILD_DIR VERSION EMULATOR OBJDUMP [READER]
#   READER: window_reader.exe (tests/win32), given when the build makes
#   tavro.exe: it tells whether the game's window is open
set -euo pipefail
cpack=$1 build=$2 version=$3 emulator=$4 objdump=$5 reader=${6:-}
game=no
[[ -z $reader ]] || game=yes
source "$(dirname "$0")/x11_session_lib.sh"
require_tools makensis wine wineserver
if [[ $game == yes ]]; then
    require_tools xdotool
    inside_xvfb "$0" "$@"
fi

work=$(mktemp -d)
export TAVRO_WINEPREFIX=$work/prefix
# Wine's menu builder would copy the shortcut into this machine's own menus.
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
cleanup() {
    WINEPREFIX=$TAVRO_WINEPREFIX timeout 20 wineserver -k 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

drive_c=$TAVRO_WINEPREFIX/drive_c
installed=$drive_c/"Program Files/Tavro"
installed_windows='C:\Program Files\Tavro'
shortcut=$drive_c/"ProgramData/Microsoft/Windows/Start Menu/Programs/タヴロ.lnk"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tavro'
package=tavro-$version-win64
# Black to move in the start position, and the four squares it may take.
start_position=---------------------------OX------XO---------------------------
opening_moves="D3 19|C4 26|F5 37|E6 44"

# Runs a command for SECONDS at the most; says what it waited for when the
# time is up, or what failed.
bounded() {
    local seconds=$1 what=$2 status=0
    shift 2
    timeout "$seconds" "$@" >"$work/out" 2>&1 || status=$?
    ((status == 0)) && return 0
    ((status == 124)) && fail "waited $seconds s for $what"
    fail "$what failed with status $status: $(cat "$work/out")"
}

# tavro-cli.exe at the Windows path $1 answers black's first move.
answers_a_move() {
    bounded 60 "$1 move" "$emulator" "$1" move "$start_position" X 1
    [[ $(tr -d '\r' <"$work/out") =~ ^($opening_moves)$ ]] ||
        fail "$1 move answered: $(cat "$work/out")"
}

bounded 300 "cpack to make the installer and the zip" \
    "$cpack" --config "$build/CPackConfig.cmake" -G "NSIS;ZIP" -D CPACK_NSIS_COMPRESSOR=zlib \
    -B "$work/packages"
for made in "$package.exe" "$package.zip"; do
    [[ -f $work/packages/$made ]] || fail "cpack made no $made: $(cat "$work/out")"
done

# The zip: one folder, named as the zip, runs where it is unpacked.
mkdir "$work/unpacked"
(cd "$work/unpacked" && cmake -E tar xf "$work/packages/$package.zip") || fail "the zip does not unpack"
[[ $(ls "$work/unpacked") == "$package" ]] || fail "the zip's top holds $(ls "$work/unpacked"), not $package/"
unpacked=$work/unpacked/$package
[[ -f $unpacked/help/how-to-play.html ]] || fail "the zip has no help/how-to-play.html beside the programs"
mapfile -t programs < <(find "$unpacked" -iname '*.exe' -o -iname '*.dll')
"$(dirname "$0")/windows_runtime_test.sh" "$objdump" "${programs[@]}" ||
    fail "a program of the zip needs a DLL that a bare Windows does not have"
# The first run makes the prefix, without a display, within wine-run.sh's bound.
answers_a_move "$unpacked/tavro-cli.exe"

# The installer, silent.
bounded 120 "the installer (/S) to finish" "$emulator" "$work/packages/$package.exe" /S
expected=(tavro-cli.exe help/how-to-play.html tavro.ico README.txt LICENSE.txt uninstall.exe)
[[ $game == no ]] || expected+=(tavro.exe)
for file in "${expected[@]}"; do
    [[ -f $installed/$file ]] || fail "the installer put no $file in $installed_windows"
done
[[ ! -e "$drive_c/Program Files (x86)/Tavro" ]] || fail "the installer used Program Files (x86)"
bounded 30 "reg query of the uninstall entry" "$emulator" reg query "$uninstall_key" /v UninstallString
grep -qF "$installed_windows\\uninstall.exe" "$work/out" ||
    fail "the uninstall entry does not name the uninstaller: $(cat "$work/out")"
before=$(cd "$installed" && find . | sort)

answers_a_move "$installed_windows\\tavro-cli.exe"

if [[ $game == yes ]]; then
    [[ -f $shortcut ]] || fail "no Start-menu shortcut タヴロ.lnk: $(ls "$(dirname "$shortcut")")"
    desktop=/desktop=tavro-package,800x600
    # Wine's drive Z: is the root of the file system, in every prefix.
    z_path() {
        local path
        path=$(realpath -m "$1")
        echo "Z:${path//\//\\}"
    }
    "$emulator" explorer.exe "$desktop" "$installed_windows\\tavro.exe" \
        >"$work/stdout" 2>"$work/stderr" &
    pid=$!
    # window_reader, on the same desktop, reports what Windows shows there
    # ("board ..." for the game's board, "no window" without one) into
    # $work/shown; it writes the report and ends on its own.
    read_window() {
        rm -f "$work/shown"
        timeout 20 "$emulator" explorer.exe "$desktop" "$(z_path "$reader")" \
            "$(z_path "$work")\\shown" >/dev/null 2>&1 || true
        local tries
        for tries in $(seq 100); do
            [[ -s $work/shown ]] && break
            sleep 0.1
        done
        seen="window_reader reported: $(head -1 "$work/shown" 2>/dev/null || echo nothing)"
    }
    board_shown() { read_window && grep -q '^board ' "$work/shown" 2>/dev/null; }
    # Escape closes what is on top: the box that says the game has no sound
    # (the test's prefix has no audio device), then the game itself.
    escape_until_closed() {
        read_window
        grep -q '^no window' "$work/shown" 2>/dev/null && return 0
        timeout 5 xdotool key Escape
        return 1
    }
    # Wine names the desktop's X window after the program it was opened for.
    desktop_window() {
        window=$(timeout 3 xdotool search --classname '^tavro\.exe$' 2>/dev/null | tail -1)
        [[ -n $window ]] || { seen="no X window of tavro.exe"; return 1; }
    }
    within 120 "the installed tavro.exe's board" board_shown || fail "the installed tavro.exe shows no board"
    within 10 "the Wine desktop's X window" desktop_window || fail "tavro.exe's desktop has no X window"
    focus_window "$window"
    within 60 "tavro.exe to close after Escape" escape_until_closed || fail "Escape did not close tavro.exe"
fi

after=$(cd "$installed" && find . | sort)
[[ $after == "$before" ]] ||
    fail "the programs wrote into their install folder: $(diff <(echo "$before") <(echo "$after") || true)"

# The uninstaller, silent: it goes on from a copy of itself in the temporary
# folder, so its work is waited for by what it removes, the folder last.
bounded 60 "the uninstaller (/S) to start" "$emulator" "$installed_windows\\uninstall.exe" /S
folder_gone() { [[ ! -e $installed ]] || { seen="$(cd "$installed" && find . | tr '\n' ' ')"; return 1; }; }
within 60 "the uninstaller to remove $installed_windows" folder_gone || fail "the install folder is still there"
[[ ! -e $shortcut ]] || fail "the uninstaller left the Start-menu shortcut"
entry_gone() {
    ! timeout 30 "$emulator" reg query "$uninstall_key" >/dev/null 2>&1 || {
        seen="$uninstall_key is still there"
        return 1
    }
}
within 30 "the uninstall entry to go" entry_gone || fail "the uninstaller left its Add/Remove Programs entry"
echo "passed"
