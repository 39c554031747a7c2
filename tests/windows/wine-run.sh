#!/bin/bash
# Runs a Windows test program under wine64: CTest's emulator for the 64-bit
# build (CMAKE_CROSSCOMPILING_EMULATOR). The wine prefix, and the home that
# wine links the user's folders to, are throwaway folders in the build tree
# (wine/ beside CMakeCache.txt, found from the working folder CTest gives),
# made on first use; build-windows.sh removes them before each run.
#
#   wine-run.sh PROGRAM.exe [ARGUMENTS...]
#   wine-run.sh --session COMMAND [ARGUMENTS...]
#
# --session runs COMMAND (ctest) with one wine server kept for all the
# programs it starts, on the display it was given: a fresh server for every
# program costs seconds. Wine still closes the desktop a second after its
# last window, and the next program with a window starts it anew.

set -euo pipefail

build=$PWD
while [ ! -e "$build/CMakeCache.txt" ]; do
    [ "$build" != / ] || { echo "wine-run.sh: not inside a build tree" >&2; exit 2; }
    build=$(dirname "$build")
done
root=$build/wine
export HOME=$root/home
export WINEPREFIX=$root/prefix
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko installer dialogs on a display nobody watches.
export WINEDLLOVERRIDES="mscoree,mshtml="

mkdir -p "$HOME"
# The first caller makes the prefix; parallel tests wait for it.
exec 9>"$root/.lock"
flock 9
if [ ! -e "$WINEPREFIX/.complete" ]; then
    rm -rf "$WINEPREFIX"
    /usr/lib/wine/wine64 wineboot --init >/dev/null 2>&1
    /usr/lib/wine/wineserver --wait
    touch "$WINEPREFIX/.complete"
fi
flock -u 9
exec 9>&-

if [ "${1:-}" = --session ]; then
    shift
    /usr/lib/wine/wineserver --persistent
    /usr/lib/wine/wine64 cmd /c exit
    status=0
    "$@" || status=$?
    /usr/lib/wine/wineserver --kill
    exit "$status"
fi
# The program's error output goes through a file. The wine processes that
# a program starts get its error output and can outlive it: explorer.exe,
# when the program is the one that makes the desktop again after it closed
# for lack of users, stays until the desktop next has none, and
# winemenubuilder, started for every link written, waits for the program
# to end. Given CTest's pipe, they would hold the test open as long, now
# and then past its timeout.
errors=$(mktemp "$root/errors.XXXXXX")
status=0
/usr/lib/wine/wine64 "$@" 2>"$errors" || status=$?
cat "$errors" >&2
rm -f "$errors"
exit "$status"
