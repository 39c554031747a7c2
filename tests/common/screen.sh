# Screenshots of a window and what is in them, for the roads that drive a
# built program from outside (tests/e2e/wizard_e2e.sh on the native build,
# tests/windows/road/wine_road.sh on the Windows one). Sourced; the caller
# sets WORK (a scratch folder), CURRENT (the current screenshot), SHOTS (the
# folder screenshots are kept in) and SHOT_NUMBER.
#
#   WAIT_PAUSE                  seconds between wait_until's tries
#   SETTLE_TRIES, SETTLE_PAUSE  how long settle waits for a still screen
#   PATCH_MIN_AREA              smaller patches join their neighbours

: "${WAIT_PAUSE:=0.1}" "${SETTLE_TRIES:=40}" "${SETTLE_PAUSE:=0.15}" "${PATCH_MIN_AREA:=10}"

die() { echo "FAIL: $*" >&2; exit 1; }
note() { echo "  $*"; }

# Tries "$@" every WAIT_PAUSE seconds, $1 times at most.
wait_until() {
    local tries=$1
    shift
    for _ in $(seq "$tries"); do
        "$@" && return 0
        sleep "$WAIT_PAUSE"
    done
    return 1
}

# Starts a virtual display of the road's own and exports DISPLAY; sets
# XVFB_PID for the caller's clean-up. -displayfd lets the server pick a free
# display, so roads run side by side. $1: tries of wait_until for it to start.
start_display() {
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$WORK/display" 2>"$WORK/xvfb.log" &
    XVFB_PID=$!
    wait_until "$1" test -s "$WORK/display" || die "Xvfb did not start: $(cat "$WORK/xvfb.log")"
    DISPLAY=":$(head -n1 "$WORK/display")"
    export DISPLAY
}

# import holds the server while it reads a window; bounded, so that a window
# gone in the meantime cannot stall the display for good.
snap() { timeout 20 import -window "$1" "$2" 2>/dev/null; }

# Takes screenshots of window $1 into $2 until two in a row are equal.
settle() {
    local previous=$WORK/settle.png
    snap "$1" "$previous"
    for _ in $(seq "$SETTLE_TRIES"); do
        sleep "$SETTLE_PAUSE"
        snap "$1" "$2"
        compare -metric AE "$previous" "$2" null: 2>/dev/null && return 0
        cp "$2" "$previous"
    done
    return 0
}

# Keeps the current screenshot as SHOTS/NN-$1.png.
keep() {
    SHOT_NUMBER=$((SHOT_NUMBER + 1))
    cp "$CURRENT" "$SHOTS/$(printf %02d "$SHOT_NUMBER")-$1.png"
}

# Patches of non-white pixels: "x y width height area fg|bg" per line, "bg"
# for white ones. Kept per screenshot content, as every question about a
# screen asks for them.
patches() {
    local cache
    cache=$WORK/patches-$(md5sum <"$1" | cut -c1-32)
    if [ ! -f "$cache" ]; then
        convert "$1" -fill black -opaque white -fill white +opaque black \
            -define connected-components:verbose=true \
            -define connected-components:area-threshold="$PATCH_MIN_AREA" \
            -connected-components 8 null: |
            awk 'NR > 1 { split($2, g, /[x+]/); print g[3], g[4], g[1], g[2], $4, ($5 ~ /255/) ? "fg" : "bg" }' \
                >"$cache"
    fi
    cat "$cache"
}

# Top edge of the button bar: the frame of the bottom box, a patch at least
# 90% of the window wide whose bottom edge is near the window's.
bar_top() {
    local size width height
    size=$(identify -format "%w %h" "$1")
    width=${size% *} height=${size#* }
    patches "$1" | awk -v W="$width" -v H="$height" '
        $6 == "fg" && $3 >= 0.9 * W && $2 + $4 >= H - 12 && $4 < 0.3 * H { if (top == "" || $2 < top) top = $2 }
        END { print top }'
}
