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
# Usage: windows_package_test.sh CPACK BUILD_DIR VERSION EMULATOR OBJDUMP GAME
#   GAME: yes when the build makes tavro.exe, else no
set -euo pipefail
cpack=$1 build=$2 version=$3 emulator=$4 objdump=$5 game=$6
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
# The prefix, made without a display (wine-run.sh bounds that at 180 s).
bounded 240 "Wine to make the test's prefix" "$emulator" cmd.exe /c exit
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
    "$emulator" explorer.exe /desktop=tavro-package,800x600 "$installed_windows\\tavro.exe" \
        >"$work/stdout" 2>"$work/stderr" &
    pid=$!
    # The game's process: Wine's process of the installed tavro.exe in this
    # test's prefix (the environment tells the prefix).
    game_runs() {
        local candidate
        for candidate in $(pgrep -f '^C:.Program Files.Tavro.tavro\.exe' || true); do
            if tr '\0' '\n' <"/proc/$candidate/environ" 2>/dev/null |
                grep -qxF "WINEPREFIX=$TAVRO_WINEPREFIX"; then
                game_pid=$candidate
                return 0
            fi
        done
        seen="no process of tavro.exe in $TAVRO_WINEPREFIX"
        return 1
    }
    # Wine names the desktop's X window after the program it was opened for.
    desktop_window() {
        window=$(timeout 3 xdotool search --onlyvisible --classname '^tavro\.exe$' 2>/dev/null | tail -1)
        [[ -n $window ]] || { seen="no X window of tavro.exe's desktop"; return 1; }
    }
    # Escape closes what is on top: the box that says the game has no sound
    # (the test's prefix has no audio device), then the game itself.
    escape_until_ended() {
        game_runs || return 0
        timeout 5 xdotool key Escape 2>/dev/null || true
        seen="tavro.exe (process $game_pid) still runs"
        return 1
    }
    within 120 "the installed tavro.exe to start" game_runs || fail "the installed tavro.exe did not start"
    within 60 "the installed tavro.exe's window on the Wine desktop" desktop_window ||
        fail "the installed tavro.exe shows no window"
    focus_window "$window"
    game_runs || fail "the installed tavro.exe ended by itself: $(cat "$work/stderr")"
    echo "the installed tavro.exe runs (process $game_pid), its window $window on the Wine desktop"
    within 60 "tavro.exe to end after Escape" escape_until_ended || fail "Escape did not close tavro.exe"
    echo "Escape closed the installed tavro.exe"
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
