#!/usr/bin/env bash
# Measures the wizard against yardsticks, side by side in one run, and
# prints a table with ratios:
#   start-up   fork to the first window mapped, against a bare wxFrame and
#              against a frame holding one of each control kind the wizard
#              shows, built the same way (bench/controls_frame.cpp)
#   memory     peak resident memory of that run (start, first frame, close),
#              against both frames and against the wizard built with a
#              4 KiB image; and whether any page of the embedded image was
#              read before anything is written
#   install    the Next click that installs (folder, image, two shortcuts),
#              in-process, against `cp` of the same bytes into the same folder
#   size       the executable with and without the image, the bare frame;
#              the same three for the 32-bit Windows program when
#              build-win32/ holds one (bench/windows_sizes.sh)
# Medians of RUNS interleaved runs each (default 15), and for start-up the
# fastest run too. Exits 1 when a run fails or a page of the image was read.
#
#   bash bench/run.sh [RUNS]
#
# Builds into build-bench/ and build-bench-small/ and runs on a virtual
# display of its own.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-15}
[ "$runs" -ge 1 ] || { echo "usage: $0 [RUNS]" >&2; exit 2; }
# The installation bench drives the wizard as its tests do.
bash tools/install-deps.sh --tests

build="build-bench"
small="build-bench-small"

echo "Building ($build, $small) ..."
cmake -S . -B "$build" -DQELVARO_BUILD_TESTS=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target insQELVARO bare_frame controls_frame startup_probe \
    install_bench \
    >/dev/null
mkdir -p "$small"
head -c 4096 /dev/zero >"$small/small_image.bin"
cmake -S . -B "$small" -DQELVARO_BUILD_TESTS=OFF \
    -DQELVARO_APPLICATION_IMAGE="$PWD/$small/small_image.bin" >/dev/null
cmake --build "$small" -j"$(nproc)" --target insQELVARO >/dev/null

wizard=$build/insQELVARO
bare=$build/bench/bare_frame
controls=$build/bench/controls_frame
probe=$build/bench/startup_probe
image_address=$(nm "$wizard" | awk '$3 == "qelvaroApplicationImage" { print $1 }')
image_end=$(nm "$wizard" | awk '$3 == "qelvaroApplicationImageEnd" { print $1 }')
image_size=$((16#$image_end - 16#$image_address))

# --- A display and a home of the run's own ---------------------------------
work=$(mktemp -d /tmp/qelvaro-bench-XXXXXX)
xvfb=""
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
# -noreset: the runs follow each other, and none may find the server
# resetting after the last one left.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
DISPLAY=":$(head -n1 "$work/display")"
export DISPLAY
export HOME=$work/home WINEPREFIX=$work/prefix USER=tester LOGNAME=tester
export GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1
mkdir -p "$HOME/Desktop" "$WINEPREFIX/drive_c/Program Files"

# --- Start-up and memory ------------------------------------------------------
field() { sed -n "s/.*$1=\([^ ]*\).*/\1/p"; }
fastest() { sort -n | head -n1; }
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

echo "Start-up: $runs interleaved runs each (after one warm-up) ..."
"$probe" "$bare" >/dev/null
"$probe" "$controls" >/dev/null
"$probe" "$wizard" >/dev/null
"$probe" "$small/insQELVARO" >/dev/null
for _ in $(seq "$runs"); do
    "$probe" "$bare" >>"$work/bare"
    "$probe" "$controls" >>"$work/controls"
    # The guard is the padding on either side of the image
    # (resources/application_image.S).
    "$probe" --range "$image_address" "$image_size" --guard 65536 "$wizard" >>"$work/wizard"
    "$probe" "$small/insQELVARO" >>"$work/small"
done
for name in bare controls wizard small; do
    if grep -qv "exit=0" "$work/$name"; then
        echo "a $name run did not end cleanly:" >&2
        grep -v "exit=0" "$work/$name" >&2
        exit 1
    fi
done
bare_ms=$(field map_ms <"$work/bare" | median)
controls_ms=$(field map_ms <"$work/controls" | median)
wizard_ms=$(field map_ms <"$work/wizard" | median)
# On a machine under other load the fastest run is the steadier figure.
bare_fast=$(field map_ms <"$work/bare" | fastest)
controls_fast=$(field map_ms <"$work/controls" | fastest)
wizard_fast=$(field map_ms <"$work/wizard" | fastest)
bare_kb=$(field maxrss_kb <"$work/bare" | median)
controls_kb=$(field maxrss_kb <"$work/controls" | median)
wizard_kb=$(field maxrss_kb <"$work/wizard" | median)
small_kb=$(field maxrss_kb <"$work/small" | median)
image_pages=$(field range_pages <"$work/wizard" | sed 's|.*/||' | head -n1)
mapped_max=$(field range_pages <"$work/wizard" | sed 's|/.*||' | sort -n | tail -n1)
read_max=$(field read_pages <"$work/wizard" | sort -n | tail -n1)

# --- Installation -------------------------------------------------------------
echo "Installation: $runs interleaved runs each ..."
install_line=$("$build/bench/install_bench" "$runs")
install_ms=$(field install_ms <<<"$install_line")
cp_ms=$(field cp_ms <<<"$install_line")

# --- Sizes --------------------------------------------------------------------
stripped_size() {
    objcopy --strip-all "$1" "$work/stripped" && stat -c %s "$work/stripped"
}
size_row() {
    printf "  %-44s %12s %12s\n" "$1" "$(stat -c %s "$2")" "$(stripped_size "$2")"
}

# --- Table --------------------------------------------------------------------
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
mb() { awk -v kb="$1" 'BEGIN { printf "%.1f", kb / 1024 }'; }

echo
echo "Start-up to the first window mapped ($runs runs, ms)          median    fastest"
printf "  %-44s %10.1f %10.1f\n" "bare wxFrame" "$bare_ms" "$bare_fast" \
    "frame with the wizard's controls" "$controls_ms" "$controls_fast" \
    "wizard" "$wizard_ms" "$wizard_fast"
echo "  ratio wizard / bare: $(ratio "$wizard_ms" "$bare_ms")x median," \
    "$(ratio "$wizard_fast" "$bare_fast")x fastest   (target <= 1.25x)"
echo "  ratio wizard / controls: $(ratio "$wizard_ms" "$controls_ms")x median," \
    "$(ratio "$wizard_fast" "$controls_fast")x fastest   (target <= 1.10x)"
echo
echo "Peak resident memory over start, first frame and close (median, MB)"
printf "  %-44s %10s\n" "bare wxFrame" "$(mb "$bare_kb")" \
    "frame with the wizard's controls" "$(mb "$controls_kb")" "wizard" "$(mb "$wizard_kb")" \
    "wizard with a 4 KiB image" "$(mb "$small_kb")"
echo "  wizard - bare: $(mb $((wizard_kb - bare_kb))) MB   (target <= 8 MB)"
echo "  wizard - controls: $(mb $((wizard_kb - controls_kb))) MB   (target <= 3 MB)"
echo "  wizard - wizard with a 4 KiB image: $(mb $((wizard_kb - small_kb))) MB" \
    "(the 3 MB image is $(mb $((image_size / 1024))) MB)"
echo "  image pages mapped after the first frame: at most $mapped_max of $image_pages;" \
    "read, not mapped along with the data around the image: at most $read_max"
echo
echo "Installation, folder + image + two shortcuts (median of $runs, ms)"
printf "  %-44s %10.2f\n" "wizard, Next on the options page" "$install_ms" \
    "cp of the same $image_size bytes" "$cp_ms"
echo "  ratio install / cp: $(ratio "$install_ms" "$cp_ms")x   (target <= 2x)"
echo
echo "Size (bytes)                                         file     stripped"
size_row "insQELVARO (native, $image_size-byte image)" "$wizard"
size_row "insQELVARO (native, 4 KiB image)" "$small/insQELVARO"
size_row "bare wxFrame (native)" "$bare"
size_row "frame with the wizard's controls (native)" "$controls"
echo
bash bench/windows_sizes.sh
[ "$read_max" -eq 0 ] || { echo "image pages were read before the installation" >&2; exit 1; }
