#!/usr/bin/env bash
# The shipped 32-bit program on the roads a user takes, under 32-bit wine on
# a virtual display of its own, with one throwaway wine prefix:
#   1. a file of the user's where the product folder belongs: the toolkit's
#      box comes up with its two messages about the executable, word for
#      word, and is dismissed; the not-completed page shows the failed
#      steps, and the file stays;
#   2. install into c:\Program Files with both shortcuts, and remove before
#      the tool was ever started: no window but the wizard, and nothing
#      remains but what was there before;
#   3. install again, and start the installed tool through each shortcut:
#      its settings file must appear in the product folder (the shortcut's
#      target and working directory);
#   4. remove with the executable read-only: the removal says it is not
#      completed, and the executable stays;
#   5. remove again once it may be deleted: nothing remains but what was
#      there before.
#
#   wine_road.sh PROGRAM.exe IMAGE CONTROL_TEXT.exe SHOT_DIR
#
# The program is driven from outside, as a user drives it: pointer clicks
# (xdotool) at controls found where a user sees them, in screenshots of the
# window. Keys alone do not do: Tab moves only among the controls of one
# panel, so it never leaves the button bar for the page. The logs are read
# back the way a user copies them: a click into the log, Ctrl+A, Ctrl+C,
# and the clipboard. Wine's message box copies nothing that way; the text
# it shows is read from its own text control by CONTROL_TEXT.exe
# (control_text.c).
#
# How controls are found (wine's own look of the common controls): the
# frame is white, so every control is a patch of non-white pixels
# (ImageMagick's connected components).
#   - The button bar is the frame of the bottom box: a patch at least 90% of
#     the window wide whose bottom edge is near the window's. Its buttons
#     are rings 50..200 px wide and 20..32 px high; from left to right
#     Previous, Next, Cancel, where a hidden one leaves no gap and Cancel is
#     never shown without Next, so with n buttons Next is the (n-1)th (the
#     only one when n is 1).
#   - A check box or radio button is a near-square ring 11..18 px around a
#     white hole: ticked when its mark takes more than a fifth of the hole.
#     Pages list them top to bottom.
#   - A log or the licence is a filled patch (its light background) at
#     least 200 by 40 px; a gauge one at least 250 px wide and at most 20
#     high. The folder field is narrower.
# Every page is also recognised by how many of each it shows, so a click
# that lands on the wrong page fails the road at once.
#
# Screenshots of every page go to SHOT_DIR/NN-page.png.
set -uo pipefail

readonly TITLE="Installatie, deinstallatie QELVARO (1.0.2)"
readonly PRODUCT="QELVARO-102"
readonly EXE="QELVARO-102.exe"
readonly SETTINGS="QELVARO-102.txt"
readonly LINK="QELVARO(102).lnk"
readonly WINE=/usr/lib/wine/wine
readonly WINE64=/usr/lib/wine/wine64
readonly WINESERVER=/usr/lib/wine/wineserver
# Seconds a program may take to start under the emulated 32-bit wine on a
# busy machine.
readonly WINE_START=300

# The emulated program is slow to repaint. Wine's check boxes and radio
# buttons are small rings, ticked by a mark inside.
WAIT_PAUSE=0.5 SETTLE_TRIES=60 SETTLE_PAUSE=0.3 PATCH_MIN_AREA=4
BUTTON_SIZE="50 200 20 32" TOGGLE_MIN=11 TOGGLE_MAX=18 TOGGLE_HOLE_SLACK=4 TOGGLE_MARKED=0.8
source "$(dirname "${BASH_SOURCE[0]}")/../../common/road.sh"

[ $# -eq 4 ] || die "usage: $0 PROGRAM.exe IMAGE CONTROL_TEXT.exe SHOT_DIR"
PROGRAM=$(realpath "$1")
IMAGE=$(realpath "$2")
CONTROL_TEXT=$(realpath "$3")
SHOTS=$4
need_tools "bash tools/build-windows.sh" Xvfb openbox xprop xdotool xclip import compare lnkinfo cmp \
    "$WINE" "$WINE64"
[ -f "$PROGRAM" ] || die "no program at $PROGRAM"
[ -f "$IMAGE" ] || die "no application image at $IMAGE"
[ -f "$CONTROL_TEXT" ] || die "no reader of a window's controls at $CONTROL_TEXT"

# ---------------------------------------------------------------------------
# A display, a home and a wine prefix of the road's own
# ---------------------------------------------------------------------------

begin_road road
road_cleanup() { [ ! -d "${WINEPREFIX:-}" ] || "$WINESERVER" --kill 2>/dev/null; }
start_display
start_wm

export HOME=$WORK/home
export WINEPREFIX=$WORK/prefix
export USER=tester LOGNAME=tester
export WINEDEBUG=-all
# No Mono or Gecko installer dialogs on a display nobody watches, and no
# menu entries on the host that wine would make for each shortcut and never
# take away again (they are wine's, not the program's).
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_DESKTOP_DIR
mkdir -p "$HOME"

# The 64-bit wine makes the prefix (its 32-bit half included) much faster
# than the emulated 32-bit one would.
"$WINE64" wineboot --init >"$WORK/wineboot.log" 2>&1 || die "wineboot failed: $(cat "$WORK/wineboot.log")"
"$WINESERVER" --wait
readonly DRIVE_C=$WINEPREFIX/drive_c
readonly PRODUCT_FOLDER=$DRIVE_C/Program\ Files/$PRODUCT
readonly USER_FOLDER=$DRIVE_C/users/$USER
readonly DESKTOP=$USER_FOLDER/Desktop
readonly START_MENU=$USER_FOLDER/AppData/Roaming/Microsoft/Windows/Start\ Menu
[ -d "$DESKTOP" ] && [ -d "$START_MENU" ] || die "the new prefix has no desktop or Start Menu"
readonly INSTALLED_EXE="c:\\Program Files\\$PRODUCT\\$EXE"
# The registry lives beside drive_c, not in it.
DISK_ROOTS="home prefix/drive_c"
# One server for the whole road, so each program starts without waiting for it.
"$WINESERVER" --persistent

# ---------------------------------------------------------------------------
# Screenshots and what is in them
# ---------------------------------------------------------------------------

# What a page shows: "toggles/gauges/text boxes/bar buttons", e.g.
# "2/0/0/2".
signature() {
    echo "$(toggles "$1" | wc -l)/$(gauges "$1")/$(text_boxes "$1" | wc -l)/$(buttons "$1" bar | wc -l)"
}

declare -A PAGE_SIGNATURE=(
    [choice]=2/0/0/2 [product]=0/0/0/3 [confirmation]=0/0/0/3 [licence]=1/0/1/3
    [options]=2/0/0/3 [install-progress]=0/1/1/1 [removal-progress]=0/1/1/1
    [installed]=0/0/0/1 [removed]=0/0/0/1 [not-completed]=0/0/1/1
)

# After the removal, wine sometimes leaves the button bar unpainted until
# the pointer passes over it, as a user's would.
nudge() {
    local top
    top=$(bar_top "$CURRENT")
    [ -n "$top" ] || return 0
    xdotool mousemove --window "$WIZARD" "$(($(identify -format %w "$CURRENT") - 40))" $((top + 20))
    sleep 0.5
    xdotool mousemove 1279 1023
}

# Waits until the screen shows page $1, and keeps it. A still screen is not
# enough: while the emulated program runs the steps, it paints nothing, and
# the button bar may stand half drawn for seconds.
expect_page() {
    local seen
    wait_until "$(tries_for 60)" page_shown "$1"
    keep "$1"
    [ "$seen" = "${PAGE_SIGNATURE[$1]}" ] ||
        die "expected the $1 page (${PAGE_SIGNATURE[$1]}), the screen shows $seen: $SHOTS"
    note "page: $1"
}

# Whether the screen shows page $1, as expect_page's seen; if not, the
# pointer passes over the button bar.
page_shown() {
    settle "$WIZARD" "$CURRENT"
    seen=$(signature "$CURRENT")
    [ "$seen" = "${PAGE_SIGNATURE[$1]}" ] && return 0
    nudge
    return 1
}

# ---------------------------------------------------------------------------
# The user's hands
# ---------------------------------------------------------------------------

start_wizard() {
    (cd "$WORK" && exec "$WINE" "$PROGRAM") >>"$SHOTS/program.log" 2>&1 &
    APP_PID=$!
    wait_until "$(tries_for "$WINE_START")" find_wizard || die "the wizard's window did not appear"
    note "the wizard's window appeared"
}

# wine makes and drops windows of its own meanwhile, which can fail a
# search that meets one: so no --sync, and asked again.
find_wizard() {
    WIZARD=$(xdotool search --onlyvisible --name "^${TITLE//[()]/.}\$" 2>/dev/null | head -n1)
    [ -n "$WIZARD" ]
}

# Clicks the middle of the "x y width height" in $1, and waits (a while:
# the emulated program is slow) until the window shows the click's effect
# or is gone.
click_centre() {
    local x y w h
    read -r x y w h _ <<<"$1"
    [ -n "$h" ] || die "nothing to click"
    cp "$CURRENT" "$WORK/before-click.png"
    click_in "$WIZARD" $((x + w / 2)) $((y + h / 2))
    wait_until "$(tries_for 60)" screen_changed || die "the click at $1 changed nothing on the screen"
}

screen_changed() {
    snap "$WIZARD" "$WORK/after-click.png" || return 0
    ! compare -metric AE "$WORK/before-click.png" "$WORK/after-click.png" null: 2>/dev/null
}

press_next() {
    local button
    button=$(bar_button next) || exit 1
    click_centre "$button"
}

# Clicks the $1-th check box or radio button of the page (1 = top) and
# checks that it is ticked then.
tick() {
    local box
    box=$(toggles "$CURRENT" | sed -n "$1p")
    [ -n "$box" ] || die "no check box number $1 on screen"
    click_centre "$box"
    settle "$WIZARD" "$CURRENT"
    [ "$(toggles "$CURRENT" | sed -n "$1p" | awk '{ print $5 }')" = on ] ||
        die "box number $1 did not tick"
}

toggle_states() { toggles "$CURRENT" | awk '{ print $5 }' | paste -sd/; }

# The text of the page's log, copied as a user copies it. The clipboard
# keeper's output goes nowhere, or this would wait for it to end.
copy_log() {
    printf 'nothing copied' | xclip -selection clipboard >/dev/null
    click_centre "$(text_boxes "$CURRENT" | tail -n1)"
    xdotool key --delay 150 ctrl+a ctrl+c
    wait_until "$(tries_for 60)" sh -c '! xclip -o -selection clipboard | grep -qx "nothing copied"' ||
        die "the log could not be copied"
    xclip -o -selection clipboard | tr -d '\r'
}

# Checks that the log of the page reads $1 (lines without their \r).
expect_log() {
    local log
    log=$(copy_log) || exit 1
    [ "$log" = "$1" ] || die "the log reads:
$log
expected:
$1"
    note "log: $(wc -l <<<"$log") lines as expected"
}

# ---------------------------------------------------------------------------
# The disk
# ---------------------------------------------------------------------------

# Starts the tool through shortcut $1 with wine's own start, which returns
# without waiting for a link's target; the settings file must appear.
start_through() {
    rm -f "$PRODUCT_FOLDER/$SETTINGS"
    "$WINE" start /unix "$1" >>"$SHOTS/program.log" 2>&1 || die "wine start $1 failed"
    wait_until "$(tries_for "$WINE_START")" test -s "$PRODUCT_FOLDER/$SETTINGS" ||
        die "starting $1 wrote no $SETTINGS into the product folder"
    [ "$(od -An -c "$PRODUCT_FOLDER/$SETTINGS" | tr -s ' ')" = " p o r t = C O M 1 \r \n" ] ||
        die "$SETTINGS holds: $(od -c "$PRODUCT_FOLDER/$SETTINGS")"
    note "the tool started through $(basename "$(dirname "$1")")/$LINK wrote $SETTINGS"
}

# ---------------------------------------------------------------------------
# The roads
# ---------------------------------------------------------------------------

readonly DESKTOP_LINE="File C:\\users\\$USER\\Desktop\\$LINK removed !"
readonly START_MENU_LINE="File C:\\users\\$USER\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\$LINK removed !"

# From the choice page to the options page, ticking the licence on the way.
walk_to_options() {
    start_wizard
    expect_page choice
    [ "$(toggle_states)" = on/off ] || die "Installeren is not preselected"
    press_next
    expect_page product
    press_next
    expect_page licence
    tick 1
    keep licence-ticked
    press_next
    expect_page options
    [ "$(toggle_states)" = on/off ] || die "unexpected shortcut presets: $(toggle_states)"
}

install_with_both_shortcuts() {
    walk_to_options
    tick 2
    keep options-ticked
    press_next
    expect_page install-progress
    expect_log "Directory $PRODUCT created 
File copied : $EXE
Desktop shortcut created : QELVARO (1.0.2)
Start Menu shortcut created : QELVARO (1.0.2)

 Installatie gereed !"
    press_next
    expect_page installed
    press_next
    expect_exit
    cmp -s "$PRODUCT_FOLDER/$EXE" "$IMAGE" || die "$PRODUCT_FOLDER/$EXE is not the embedded image"
    note "$EXE equals the embedded image ($(stat -c %s "$PRODUCT_FOLDER/$EXE") bytes)"
    expect_shortcut "$DESKTOP/$LINK" "$INSTALLED_EXE"
    expect_shortcut "$START_MENU/$LINK" "$INSTALLED_EXE"
}

# From the choice page through the removal, whose log must read $1, to the
# page $2. The log lines are the removal's only report: no other window may
# appear.
remove_through_pages() {
    start_wizard
    expect_page choice
    tick 2
    [ "$(toggle_states)" = off/on ] || die "Deinstalleren is not selected"
    keep choice-remove
    press_next
    expect_page confirmation
    press_next
    expect_page removal-progress
    expect_log "$1"
    press_next
    expect_page "$2"
    expect_no_other_window "the removal"
}

# The not-completed page: its log must read $1; Beeindigen ends the program.
expect_not_completed() {
    expect_log "$1"
    press_next
    expect_exit
}

# The toolkit's messages about the executable it could not write, which
# must read $1: logged in one step, they come up together in its error box
# once the wizard is idle, the newest first, and are dismissed. The box is
# the common controls' task dialog, which in wine copies nothing on Ctrl+C;
# its text is read from the box's own text control instead.
expect_file_messages() {
    local box title text
    box=$(dialog_window) || die "no message about the executable appeared"
    settle "$box" "$CURRENT"
    keep file-messages
    title=$(xdotool getwindowname "$box")
    [ "$title" = "Insqelvaro Error" ] || die "\"$title\" came up in place of the toolkit's error box"
    text=$("$WINE64" "$CONTROL_TEXT" "$title" Static 2>"$WORK/control_text.log") ||
        die "the error box's text could not be read: $(cat "$WORK/control_text.log")"
    [ "$text" = "$1" ] || die "the error box reads:
$text
expected:
$1"
    note "the toolkit's error box came up with the $(wc -l <<<"$text") lines expected"
    xdotool key Return
    dialog_closed || die "the error box stayed open"
}

disk_state >"$WORK/before"

echo "A file of the user's where the product folder belongs"
echo "mine" >"$PRODUCT_FOLDER"
walk_to_options
press_next
expect_file_messages "can't open file '$INSTALLED_EXE' (error 3: Path not found.)
can't create file '$INSTALLED_EXE' (error 3: Path not found.)"
expect_page install-progress
expect_log "Directory $PRODUCT not created 
File $EXE not copied 
Desktop shortcut created : QELVARO (1.0.2)

Installatie niet voltooid."
press_next
expect_page not-completed
expect_not_completed "Directory $PRODUCT not created 
File $EXE not copied "
expect_users_files_kept "$PRODUCT_FOLDER"
rm "$PRODUCT_FOLDER"

echo "Install with both shortcuts, and remove before the tool was ever started"
install_with_both_shortcuts
remove_through_pages "File $EXE removed 
File $SETTINGS not removed 
Directory $PRODUCT removed 
$DESKTOP_LINE
$START_MENU_LINE

 Verwijdering voltooid !" removed
press_next
expect_exit
expect_unchanged

echo "Install again, and start the tool through each shortcut"
install_with_both_shortcuts
start_through "$DESKTOP/$LINK"
start_through "$START_MENU/$LINK"

echo "Remove with the executable read-only"
chmod a-w "$PRODUCT_FOLDER/$EXE"
remove_through_pages "File $EXE not removed 
File $SETTINGS removed 
Directory $PRODUCT not removed 
$DESKTOP_LINE
$START_MENU_LINE

Verwijdering niet voltooid." not-completed
expect_not_completed "File $EXE not removed 
Directory $PRODUCT not removed "
cmp -s "$PRODUCT_FOLDER/$EXE" "$IMAGE" || die "the executable is gone or changed"
note "the executable is still there"

echo "Remove again, the executable writable"
chmod u+w "$PRODUCT_FOLDER/$EXE"
remove_through_pages "File $EXE removed 
File $SETTINGS not removed 
Directory $PRODUCT removed 

 Verwijdering voltooid !" removed
press_next
expect_exit
"$WINESERVER" --kill
"$WINESERVER" --wait
expect_unchanged
