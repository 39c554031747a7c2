# Screenshots of a window and what is in them, for the roads that drive a
# built program from outside (tests/e2e/wizard_e2e.sh on the native build,
# tests/windows/road/wine_road.sh on the Windows one). Sourced; the caller
# sets WORK (a scratch folder), CURRENT (the current screenshot), SHOTS (the
# folder screenshots are kept in) and SHOT_NUMBER.
#
# The defaults fit the native build's theme; the Windows road sets its own.
#
#   WAIT_PAUSE                  seconds between wait_until's tries
#   SETTLE_TRIES, SETTLE_PAUSE  how long settle waits for a still screen
#   PATCH_MIN_AREA              smaller patches join their neighbours
#   BUTTON_SIZE                 "least, most width; least, most height" of a
#                               button, px
#   BOX_MAX_WIDTH               the widest a log may be, px (narrower than the
#                               frame of a page)
#   TOGGLE_MIN, TOGGLE_MAX      the sides of a check box or radio button, px
#   TOGGLE_HOLE_SLACK           how much lower than its ring a box's hole may be
#   TOGGLE_MARKED               a hole less than this share of it white holds a
#                               tick mark (0: ticked boxes are filled instead)

: "${WAIT_PAUSE:=0.1}" "${SETTLE_TRIES:=40}" "${SETTLE_PAUSE:=0.15}" "${PATCH_MIN_AREA:=10}"
: "${BUTTON_SIZE:=40 220 28 44}" "${BOX_MAX_WIDTH:=305}"
: "${TOGGLE_MIN:=13}" "${TOGGLE_MAX:=22}" "${TOGGLE_HOLE_SLACK:=5}" "${TOGGLE_MARKED:=0}"

die() { echo "FAIL: $*" >&2; exit 1; }
skip() { echo "SKIP: $*" >&2; exit 77; }
# A proof that needs a mount skips locally where none is allowed, but in CI
# it may not go missing while the run stays green.
skip_without_mount() {
    [ "${CI:-}" = true ] && die "$*, and CI=true needs this proof"
    skip "$*"
}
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

# wait_until's tries for $1 seconds of pauses; tries that take time of
# their own (screenshots) make the wait longer. A wait for something to
# start or appear gives a busy machine a minute or more: it costs that only
# when something is wrong.
tries_for() { awk -v s="$1" -v p="$WAIT_PAUSE" 'BEGIN { printf "%d", s / p }'; }

# Starts a virtual display of the road's own and exports DISPLAY; sets
# XVFB_PID for the caller's clean-up. -displayfd lets the server pick a free
# display, so roads run side by side. -noreset keeps it up between the
# road's programs: a server that resets when its last client leaves (the
# wizard between two runs, a short xdotool) refuses whoever connects then.
start_display() {
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$WORK/display" 2>"$WORK/xvfb.log" &
    XVFB_PID=$!
    wait_until "$(tries_for 60)" test -s "$WORK/display" || die "Xvfb did not start: $(cat "$WORK/xvfb.log")"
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

# Check boxes and radio buttons as "x y width height on|off", top to bottom:
# near-square patches, on when filled, else a ring around a white hole
# nearly its size, on when a mark fills part of that hole.
toggles() {
    patches "$1" | awk -v min="$TOGGLE_MIN" -v max="$TOGGLE_MAX" -v slack="$TOGGLE_HOLE_SLACK" \
        -v marked="$TOGGLE_MARKED" '
        { x[NR] = $1; y[NR] = $2; w[NR] = $3; h[NR] = $4; a[NR] = $5; k[NR] = $6 }
        END {
            for (i = 1; i <= NR; i++) {
                if (k[i] != "fg" || w[i] < min || w[i] > max || h[i] < min || h[i] > max ||
                    (w[i] - h[i]) ^ 2 > 4)
                    continue
                if (a[i] >= 0.7 * w[i] * h[i]) { print x[i], y[i], w[i], h[i], "on"; continue }
                for (j = 1; j <= NR; j++)
                    if (k[j] == "bg" && w[j] >= w[i] - 4 && h[j] >= h[i] - slack &&
                        x[j] > x[i] && y[j] > y[i] &&
                        x[j] + w[j] < x[i] + w[i] && y[j] + h[j] < y[i] + h[i]) {
                        print x[i], y[i], w[i], h[i], (a[j] < marked * w[j] * h[j]) ? "on" : "off"
                        break
                    }
            }
        }' | sort -n -k2
}

# Clicks at ($2, $3) in window $1, then takes the pointer off the window so
# that no hover shade stays in the next screenshot.
click_in() {
    xdotool mousemove --window "$1" "$2" "$3" click 1
    xdotool mousemove 1279 1023
}

# Buttons as "x y width height", left to right: $2 is "bar" or "page".
buttons() {
    local top
    top=$(bar_top "$1")
    [ -n "$top" ] || return 0
    patches "$1" | awk -v top="$top" -v where="$2" -v size="$BUTTON_SIZE" '
        BEGIN { split(size, s, " ") }
        $6 == "fg" && $3 >= s[1] && $3 <= s[2] && $4 >= s[3] && $4 <= s[4] &&
        ((where == "bar" && $2 >= top) || (where == "page" && $2 + $4 < top)) { print $1, $2, $3, $4 }' |
        sort -n -k1
}

# Button $1 (previous, next or cancel) of the bar in the current screenshot.
# A hidden one leaves no gap, Cancel is never shown without Next, Previous
# never without both: with n buttons Next is the (n-1)th, the only one when
# n is 1.
bar_button() {
    local all count
    all=$(buttons "$CURRENT" bar)
    count=$(wc -l <<<"$all")
    [ -n "$all" ] || die "no button bar on screen"
    case $1 in
        previous) [ "$count" -eq 3 ] || die "Previous is not shown"; sed -n 1p <<<"$all" ;;
        next) if [ "$count" -eq 1 ]; then echo "$all"; else sed -n "$((count - 1))p" <<<"$all"; fi ;;
        cancel) [ "$count" -ge 2 ] || die "Cancel is not shown"; sed -n "${count}p" <<<"$all" ;;
    esac
}

# Logs and the licence as "x y width height filled|white", top to bottom:
# patches at least 200 by 40 px, filled (a tinted background) or a frame
# around a white inside nearly its size.
text_boxes() {
    patches "$1" | awk -v most="$BOX_MAX_WIDTH" '
        { x[NR] = $1; y[NR] = $2; w[NR] = $3; h[NR] = $4; a[NR] = $5; k[NR] = $6 }
        END {
            for (i = 1; i <= NR; i++) {
                if (k[i] != "fg" || w[i] < 200 || w[i] > most || h[i] < 40)
                    continue
                if (a[i] >= 0.8 * w[i] * h[i]) { print x[i], y[i], w[i], h[i], "filled"; continue }
                for (j = 1; j <= NR; j++)
                    if (k[j] == "bg" && w[j] >= w[i] - 6 && h[j] >= h[i] - 6 && a[j] >= 0.5 * w[j] * h[j] &&
                        x[j] > x[i] && y[j] > y[i] &&
                        x[j] + w[j] < x[i] + w[i] && y[j] + h[j] < y[i] + h[i]) {
                        print x[i], y[i], w[i], h[i], "white"
                        break
                    }
            }
        }' | sort -n -k2
}

# How many gauges screenshot $1 shows: patches at least 250 px wide and at
# most 20 high, the trough with the bar in it, whose unfilled part may be
# white inside the trough's frame; the folder field is narrower.
gauges() {
    patches "$1" | awk '$6 == "fg" && $3 >= 250 && $4 <= 20' | wc -l
}

# How many rows of text stand inside the "x y width height" $2 of
# screenshot $1: its patches (letters, mostly) top to bottom, a row starting
# at one that lies wholly below all before it.
text_rows() {
    local x y w h
    read -r x y w h _ <<<"$2"
    patches "$1" | awk -v x="$x" -v y="$y" -v w="$w" -v h="$h" '
        $6 == "fg" && $1 > x && $2 > y && $1 + $3 < x + w && $2 + $4 < y + h { print $2, $2 + $4 }' |
        sort -n -k1 | awk '
            NR == 1 || $1 > bottom { rows++ }
            NR == 1 || $2 > bottom { bottom = $2 }
            END { print rows + 0 }'
}
