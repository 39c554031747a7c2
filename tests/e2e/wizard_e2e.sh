#!/usr/bin/env bash
# Drives the built wizard as a user does: a virtual display of its own, real
# pointer clicks and key presses (xdotool), and controls found where a user
# sees them, in screenshots of the window. Each road starts the program with
# a throwaway HOME and wine prefix and checks what it left on disk.
#
#   wizard_e2e.sh PROGRAM IMAGE SHOT_DIR ROAD
#
# ROAD is install, licence, missing-folder, install-over-file, remove,
# remove-never-started, remove-user-file, remove-read-only, cancel or close.
# Screenshots of every page go to SHOT_DIR/ROAD/NN-page.png.
#
# How controls are found (Adwaita, the only theme a bare Xvfb offers): the
# window background is pure white, so every control is a connected patch of
# non-white pixels in a screenshot (ImageMagick's connected components).
#   - The button bar is the frame of the bottom box: a patch at least 90% of
#     the window wide whose bottom edge is near the window's.
#   - A button is a solid patch 40..220 px wide and 28..44 px high (a text
#     field is lower, letters smaller). Those inside the bar are, from left to
#     right, Previous, Next, Cancel; a hidden one leaves no gap, and Cancel is
#     never shown without Next, Previous never without both, so with n bar
#     buttons Next is the (n-1)th (the only one when n is 1). Those above the
#     bar are the page's own (browse).
#   - A check box or radio button is a near-square patch 13..22 px: filled
#     when ticked, a ring around a white hole nearly its size when not. Pages
#     list them top to bottom.
#   - A log or the licence is a patch at least 200 by 40 px: filled where
#     the program tints it, a frame around a white inside where it does not.
#     A gauge is a filled patch at least 250 px wide and at most 20 high.
# Every page is also recognised by how many of each it shows, so a click
# that lands on the wrong page fails the road at once.
set -uo pipefail

readonly TITLE="Installatie, deinstallatie QELVARO"
readonly PRODUCT="QELVARO-102"
readonly EXE="QELVARO-102.exe"
readonly LINK="QELVARO(102).lnk"

source "$(dirname "${BASH_SOURCE[0]}")/../common/road.sh"

[ $# -eq 4 ] || die "usage: $0 PROGRAM IMAGE SHOT_DIR ROAD"
PROGRAM=$(realpath "$1")
IMAGE=$(realpath "$2")
ROAD=$4
SHOTS=$3/$ROAD
need_tools "bash tools/install-deps.sh" Xvfb xdotool import convert compare lnkinfo openbox xprop cmp
[ -x "$PROGRAM" ] || die "no program at $PROGRAM"
[ -f "$IMAGE" ] || die "no application image at $IMAGE"

# ---------------------------------------------------------------------------
# A display, a home and a wine prefix of the road's own
# ---------------------------------------------------------------------------

begin_road e2e
# The read-only mount of remove-read-only, undone before the scratch folder
# is deleted.
READ_ONLY=""
road_cleanup() { [ -z "$READ_ONLY" ] || umount "$READ_ONLY"; }
start_display

export HOME=$WORK/home
export WINEPREFIX=$WORK/prefix
export USER=tester LOGNAME=tester
export GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME
readonly DRIVE_C=$WINEPREFIX/drive_c
readonly PROGRAM_FILES=$DRIVE_C/Program\ Files
readonly DESKTOP=$HOME/Desktop
readonly START_MENU=$DRIVE_C/users/tester/AppData/Roaming/Microsoft/Windows/Start\ Menu
mkdir -p "$PROGRAM_FILES" "$DESKTOP" "$START_MENU"
DISK_ROOTS="home prefix"

# ---------------------------------------------------------------------------
# Screenshots and what is in them
# ---------------------------------------------------------------------------

# What a page shows: "toggles/gauges/filled boxes/white boxes/page
# buttons/bar buttons", e.g. "2/0/0/0/1/3".
signature() {
    local boxes
    boxes=$(text_boxes "$1")
    echo "$(toggles "$1" | wc -l)/$(gauges "$1")/$(grep -c filled <<<"$boxes")/$(
        grep -c white <<<"$boxes")/$(buttons "$1" page | wc -l)/$(buttons "$1" bar | wc -l)"
}

# The pages by what they show.
declare -A PAGE_SIGNATURE=(
    [choice]=2/0/0/0/0/2 [product]=0/0/0/0/0/3 [confirmation]=0/0/0/0/0/3
    [licence]=1/0/1/0/0/3 [options]=2/0/0/0/1/3 [install-progress]=0/1/1/0/0/1
    [removal-progress]=0/1/1/0/0/1 [installed]=0/0/0/0/0/1 [removed]=0/0/0/0/0/1
    [not-completed]=0/0/0/1/0/1
)

# ---------------------------------------------------------------------------
# The user's hands
# ---------------------------------------------------------------------------

start_wizard() {
    PRESSED=""
    "$PROGRAM" >>"$SHOTS/program.log" 2>&1 &
    APP_PID=$!
    wait_until "$(tries_for 60)" find_wizard || die "the wizard's window did not appear"
}

find_wizard() {
    WIZARD=$(xdotool search --onlyvisible --name "$TITLE" 2>/dev/null | head -n1)
    [ -n "$WIZARD" ]
}

# Clicks the middle of the "x y width height" in $1.
click_centre() {
    local x y w h
    read -r x y w h _ <<<"$1"
    [ -n "$h" ] || die "nothing to click"
    click_in "$WIZARD" $((x + w / 2)) $((y + h / 2))
}

same_picture() { compare -metric AE "$1" "$2" null: 2>/dev/null; }

# Waits until the screen shows page $1, and keeps that screenshot. After a
# press, the screen must first have moved on from the one the press was
# made on, so that a click still on its way is never judged by the page it
# left. A minute at most.
expect_page() {
    local seen="" deadline=$((SECONDS + 60))
    while :; do
        settle "$WIZARD" "$CURRENT"
        if [ -z "$PRESSED" ] || ! same_picture "$WORK/pressed.png" "$CURRENT"; then
            seen=$(signature "$CURRENT")
            [ "$seen" = "${PAGE_SIGNATURE[$1]}" ] && break
        fi
        [ "$SECONDS" -lt "$deadline" ] || {
            keep "$1"
            other_window >/dev/null && die "another window holds the wizard: $SHOTS"
            die "expected the $1 page (${PAGE_SIGNATURE[$1]}), the screen shows" \
                "${seen:-the page the press was made on}: $SHOTS"
        }
    done
    PRESSED=""
    keep "$1"
    note "page: $1"
}

# The screen the last press was made on, until expect_page has seen the
# next page.
PRESSED=""

press() {
    local button
    button=$(bar_button "$1") || exit 1
    cp "$CURRENT" "$WORK/pressed.png"
    PRESSED=1
    click_centre "$button"
}

toggle_state() { toggles "$CURRENT" | sed -n "$1p" | awk '{ print $5 }'; }

# The $1-th check box or radio button shows other than $2.
toggled() {
    settle "$WIZARD" "$CURRENT"
    [ "$(toggle_state "$1")" != "$2" ]
}

# Clicks the $1-th check box or radio button of the page (1 = top) and
# waits until it shows the click.
toggle() {
    local box
    box=$(toggles "$CURRENT" | sed -n "$1p")
    [ -n "$box" ] || die "no check box number $1 on screen"
    click_centre "$box"
    wait_until "$(tries_for 60)" toggled "$1" "${box##* }" || die "check box number $1 did not change"
}

# Presses button $1 where that must change nothing. The check box $2 is
# then ticked and unticked: once the screen shows both, the press, which
# came first, has been handled too.
press_ignored() {
    local before=$WORK/ignored.png
    cp "$CURRENT" "$before"
    press "$1"
    PRESSED=""
    toggle "$2"
    toggle "$2"
    same_picture "$before" "$CURRENT" || die "$1 changed the screen: $SHOTS"
}

ended_or_asked() { program_ended || other_window >/dev/null; }

# Cancel and the close box end the program at once: with no question, no
# window of any kind, and nothing more for the user to do.
expect_prompt_exit() {
    wait_until "$(tries_for 60)" ended_or_asked || die "the program is still running"
    if ! program_ended; then
        settle "$(other_window)" "$CURRENT"
        keep question
        die "the program showed another window instead of ending: $SHOTS"
    fi
    expect_exit
}

# Types a path into the chooser's location entry. The entry completes each
# folder name inline once that folder has loaded, and a key pressed before
# a completion lands would be taken into it: so slowly, and after each "/"
# the chooser is left to settle.
type_path() {
    local i char
    for ((i = 0; i < ${#2}; i++)); do
        char=${2:i:1}
        xdotool type --delay 120 -- "$char"
        [ "$char" = / ] && settle "$1" "$WORK/chooser.png"
    done
    settle "$1" "$CURRENT"
}

window_width() { xwininfo -id "$1" | awk '/Width:/ { print $2 }'; }

# Keys go to the window under the pointer: there is no window manager.
type_into() {
    local window=$1
    shift
    xdotool mousemove --window "$window" $(($(window_width "$window") / 2)) 5
    xdotool "$@"
}

# ---------------------------------------------------------------------------
# The disk
# ---------------------------------------------------------------------------

# The product folder, the image and the shortcuts a road installed under the
# Windows folder $2 (host folder $1); $3 is "both" or "desktop".
expect_installed() {
    local folder=$1/$PRODUCT target="$2\\$PRODUCT\\$EXE"
    [ -d "$folder" ] || die "no product folder $folder"
    cmp -s "$folder/$EXE" "$IMAGE" || die "$folder/$EXE is not the embedded image"
    note "$EXE equals the embedded image ($(stat -c %s "$folder/$EXE") bytes)"
    expect_shortcut "$DESKTOP/$LINK" "$target"
    if [ "$3" = both ]; then
        expect_shortcut "$START_MENU/$LINK" "$target"
    else
        [ ! -e "$START_MENU/$LINK" ] || die "a Start Menu shortcut nobody asked for"
    fi
}

# ---------------------------------------------------------------------------
# Roads
# ---------------------------------------------------------------------------

# From the choice page to the options page, ticking the licence on the way.
walk_to_options() {
    press next
    expect_page product
    press next
    expect_page licence
    toggle 1
    [ "$(toggle_state 1)" = on ] || die "the licence box did not tick"
    keep licence-ticked
    press next
    expect_page options
}

# From the options page to the end of the program.
finish_install() {
    press next
    expect_page install-progress
    press next
    expect_page installed
    press next
    expect_exit
}

# Installs with the desktop shortcut and, when $1 is "both", the Start Menu one.
install_through_pages() {
    start_wizard
    expect_page choice
    walk_to_options
    if [ "$1" = both ]; then
        [ "$(toggle_state 1)/$(toggle_state 2)" = on/off ] || die "unexpected shortcut presets"
        toggle 2
        [ "$(toggle_state 2)" = on ] || die "the Start Menu box did not tick"
        keep options-ticked
    fi
    finish_install
}

road_install() {
    install_through_pages both
    expect_installed "$PROGRAM_FILES" 'c:\Program Files' both
}

road_licence() {
    start_wizard
    expect_page choice
    press next
    expect_page product
    press next
    expect_page licence
    press_ignored next 1
    expect_page licence
    note "Next with the licence unticked: nothing changed"
    toggle 1
    [ "$(toggle_state 1)" = on ] || die "the licence box did not tick"
    press next
    expect_page options
    press previous
    expect_page licence
    [ "$(toggle_state 1)" = off ] || die "the licence is still ticked after Previous"
    note "back on the licence page the box is unticked again"
    press_ignored next 1
    expect_page licence
    toggle 1
    press next
    expect_page options
    press cancel
    expect_exit
}

road_missing_folder() {
    start_wizard
    expect_page choice
    walk_to_options
    rm -rf "$PROGRAM_FILES"
    press next
    local box
    box=$(dialog_window) || die "no warning appeared"
    PRESSED=""  # the warning is the press's answer; the page stays
    settle "$box" "$CURRENT"
    keep warning
    note "a warning appeared"
    type_into "$box" key Return
    dialog_closed || die "the warning stayed open"
    expect_page options

    # Another folder, chosen in the chooser by typing its path.
    local chosen=$DRIVE_C/Apps
    mkdir -p "$chosen"
    click_centre "$(buttons "$CURRENT" page)"
    local chooser
    chooser=$(dialog_window) || die "the folder chooser did not open"
    settle "$chooser" "$CURRENT"
    keep chooser
    # The chooser opens at the preset folder; that one is gone, so it shows
    # its recent files, where a typed path is not followed. Home first.
    type_into "$chooser" key alt+Home
    xdotool key ctrl+l
    type_path "$chooser" "$chosen"
    keep chooser-typed
    xdotool key Return
    dialog_closed || die "the chooser stayed open"
    expect_page options
    finish_install
    expect_installed "$chosen" 'c:\Apps' desktop
}

# From the choice page through the removal to the end of the program, by
# the page $1 (removed unless given); the log lines are the removal's only
# report, so no other window may appear.
remove_through_pages() {
    SHOT_NUMBER=10
    start_wizard
    expect_page choice
    toggle 2
    [ "$(toggle_state 1)/$(toggle_state 2)" = off/on ] || die "Deinstalleren is not selected"
    keep choice-remove
    press next
    expect_page confirmation
    press next
    expect_page removal-progress
    press next
    expect_page "${1:-removed}"
    expect_no_other_window "the removal"
    press next
    expect_exit
    note "no window but the wizard appeared"
}

expect_gone() {
    local gone
    for gone in "$@"; do
        [ ! -e "$gone" ] || die "still there: $gone"
    done
    note "$# targets are gone"
}

road_remove() {
    install_through_pages both
    # What the tool itself writes, and what the user keeps beside it.
    echo "port=COM1" >"$PROGRAM_FILES/$PRODUCT/QELVARO-102.txt"
    echo "mine" >"$PROGRAM_FILES/own file.txt"
    echo "mine" >"$DESKTOP/notes.txt"
    remove_through_pages
    expect_gone "$PROGRAM_FILES/$PRODUCT/$EXE" "$PROGRAM_FILES/$PRODUCT/QELVARO-102.txt" \
        "$PROGRAM_FILES/$PRODUCT" "$DESKTOP/$LINK" "$START_MENU/$LINK"
    expect_users_files_kept "$PROGRAM_FILES/own file.txt" "$DESKTOP/notes.txt"
}

# The commonest removal: the tool was never started, so there is no
# settings file to remove.
road_remove_never_started() {
    install_through_pages both
    remove_through_pages
    expect_gone "$PROGRAM_FILES/$PRODUCT" "$DESKTOP/$LINK" "$START_MENU/$LINK"
}

# A file of the user's keeps the product folder, and stays as it was.
road_remove_user_file() {
    install_through_pages both
    echo "x;y" >"$PROGRAM_FILES/$PRODUCT/metingen.csv"
    remove_through_pages
    expect_gone "$PROGRAM_FILES/$PRODUCT/$EXE" "$DESKTOP/$LINK" "$START_MENU/$LINK"
    [ "$(cat "$PROGRAM_FILES/$PRODUCT/metingen.csv")" = "x;y" ] ||
        die "the user's file in the product folder was touched"
    note "the product folder stays with the user's file in it"
}

# The not-completed page's log must show $1 lines, those of the steps that
# failed.
expect_failed_lines() {
    local log rows
    log=$(text_boxes "$CURRENT" | grep white)
    rows=$(text_rows "$CURRENT" "$log")
    [ "$rows" -eq "$1" ] || die "the not-completed page's log shows $rows lines, not $1: $SHOTS"
    note "the not-completed page's log shows $1 lines"
}

# A file of the user's where the product folder belongs: the installation
# fails, the file class says it cannot write the executable, the wizard ends
# on the not-completed page, and the user's file stays as it was.
road_install_over_file() {
    echo "mine" >"$PROGRAM_FILES/$PRODUCT"
    start_wizard
    expect_page choice
    walk_to_options
    press next
    local box
    box=$(dialog_window) || die "the file class's message did not appear"
    settle "$box" "$CURRENT"
    keep file-message
    note "the file class's message appeared"
    type_into "$box" key Return
    dialog_closed || die "the message stayed open"
    expect_page install-progress
    press next
    expect_page not-completed
    expect_failed_lines 2
    press next
    expect_exit
    expect_users_files_kept "$PROGRAM_FILES/$PRODUCT"
}

# The product folder read-only, as for a user without the right to change
# it: the executable and the folder cannot be deleted, the shortcuts can.
# The removal says so on the not-completed page, and the executable stays.
road_remove_read_only() {
    install_through_pages both
    local folder=$PROGRAM_FILES/$PRODUCT
    mount --bind "$folder" "$folder" || skip_without_mount "no bind mount here"
    READ_ONLY=$folder
    mount -o remount,bind,ro "$folder" || die "could not make $folder read-only"
    remove_through_pages not-completed
    expect_failed_lines 2
    expect_gone "$DESKTOP/$LINK" "$START_MENU/$LINK"
    cmp -s "$folder/$EXE" "$IMAGE" || die "the executable is gone or changed"
    note "the executable is still there"
}

# Cancel on each of the first five pages, each a fresh start.
road_cancel() {
    local page
    disk_state >"$WORK/before"
    for page in choice product confirmation licence options; do
        start_wizard
        expect_page choice
        case $page in
            product) press next; expect_page product ;;
            confirmation) toggle 2; press next; expect_page confirmation ;;
            licence) press next; expect_page product; press next; expect_page licence ;;
            options) walk_to_options ;;
        esac
        press cancel
        expect_prompt_exit
        expect_unchanged
    done
}

# The wizard's offset in the frame openbox put around it.
title_bar_height() { xwininfo -id "$WIZARD" | awk '/Relative upper-left Y/ { print $4 }'; }

framed() { [ "$(title_bar_height)" -gt 0 ]; }

# The close box of a real window manager's title bar: openbox sends the
# window WM_DELETE_WINDOW, which the toolkit turns into its close event.
# The close button ends the title bar ("NLIMC" layout) and is as wide as the
# bar is high, so the click goes half a bar height in from the top right.
road_close() {
    disk_state >"$WORK/before"
    start_wm
    start_wizard
    wait_until "$(tries_for 60)" framed || die "openbox gave the window no title bar"
    local frame top
    frame=$(xwininfo -id "$WIZARD" -tree | awk '/Parent window id/ { print $4 }')
    top=$(title_bar_height)
    expect_page choice
    settle "$frame" "$CURRENT"
    keep framed
    click_in "$frame" $(($(window_width "$frame") - top / 2 - 2)) $((top / 2))
    expect_prompt_exit
    expect_unchanged
}

echo "road: $ROAD (display $DISPLAY, screenshots in $SHOTS)"
case $ROAD in
    install) road_install ;;
    licence) road_licence ;;
    missing-folder) road_missing_folder ;;
    install-over-file) road_install_over_file ;;
    remove) road_remove ;;
    remove-never-started) road_remove_never_started ;;
    remove-user-file) road_remove_user_file ;;
    remove-read-only) road_remove_read_only ;;
    cancel) road_cancel ;;
    close) road_close ;;
    *) die "unknown road $ROAD" ;;
esac
echo "PASS: $ROAD"
