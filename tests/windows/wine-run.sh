#!/bin/bash
# Runs a Windows test program under wine64: CTest's emulator for the 64-bit
# build (CMAKE_CROSSCOMPILING_EMULATOR). The wine prefix, and the home that
# wine links the user's folders to, are throwaway folders in the build tree
# (wine/ beside CMakeCache.txt, found from the working folder CTest gives),
# made on first use; build-windows.sh removes them before each run.
#
#   wine-run.sh PROGRAM.exe [ARGUMENTS...]
#   wine-run.sh              only makes the prefix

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

(($# > 0)) || exit 0
exec /usr/lib/wine/wine64 "$@"
