#!/usr/bin/env bash
# The shipped 32-bit Windows program's size against its yardstick, side by
# side: the bare frame, the program without the embedded tool (built beside
# it with an empty image, on the same toolkit with the same options) and the
# program as shipped; then where the bytes go, from the linker's maps.
#
#   bash bench/windows_sizes.sh      (after tools/build-windows.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
win=build-win32
small=build-win32-small
if [ ! -f "$win/CMakeCache.txt" ] || [ ! -f "$win/insQELVARO.exe" ]; then
    echo "  (no $win/insQELVARO.exe: bash tools/build-windows.sh --no-tests builds it)"
    exit 0
fi
cache_value() { sed -n "s/^$1:[A-Z]*=//p" "$win/CMakeCache.txt"; }
commas() { sed ':a;s/\B[0-9]\{3\}\>/,&/;ta' <<<"$1"; }

mkdir -p "$small"
: >"$small/empty_image.bin"
cmake -S . -B "$small" -DCMAKE_TOOLCHAIN_FILE="$(cache_value CMAKE_TOOLCHAIN_FILE)" \
    -DCMAKE_BUILD_TYPE="$(cache_value CMAKE_BUILD_TYPE)" \
    -DwxWidgets_CONFIG_EXECUTABLE="$(cache_value wxWidgets_CONFIG_EXECUTABLE)" \
    -DCMAKE_FIND_ROOT_PATH="$(cache_value CMAKE_FIND_ROOT_PATH)" \
    -DQELVARO_BUILD_TESTS=OFF -DQELVARO_APPLICATION_IMAGE="$PWD/$small/empty_image.bin" >/dev/null
cmake --build "$small" -j"$(nproc)" --target insQELVARO >/dev/null

bare=$(stat -c %s "$win/bare_frame.exe")
without=$(stat -c %s "$small/insQELVARO.exe")
with=$(stat -c %s "$win/insQELVARO.exe")
echo "Size of the 32-bit Windows program (bytes, $(cache_value CMAKE_BUILD_TYPE), stripped)"
printf "  %14s %18s %16s\n" "bare wxFrame" "without the image" "with the image"
printf "  %14s %18s %16s\n" "$(commas "$bare")" "$(commas "$without")" "$(commas "$with")"
echo "  without the image: $(commas "$without") (target <= 3.5 MB, 3,670,016)"
echo "  without the image - bare frame: $(commas $((without - bare)))" \
    "(target <= 1 MB, 1,048,576)"
echo
echo "Where the bytes go (input sections the link kept)"
/usr/bin/python3 bench/windows_size.py "$small/insQELVARO.map" "$win/bare_frame.map"
