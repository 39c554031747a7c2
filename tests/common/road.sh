# What the roads that drive a built program from outside share beside the
# screen (tests/common/screen.sh, sourced from here): their scratch folder
# and clean-up, the window manager, the program's end, the disk and the
# shortcuts. Sourced; the caller sets SHOTS first, and later PROGRAM's run
# in APP_PID, its window in WIZARD, and DISK_ROOTS (the folders of WORK that
# disk_state lists).
#
# A road may define road_cleanup, which runs on exit after the program is
# ended and before the display is.

source "$(dirname "${BASH_SOURCE[0]}")/screen.sh"

# Fails unless every tool after $1 is there; $1 says how to get them.
need_tools() {
    local hint=$1 tool
    shift
    for tool in "$@"; do
        command -v "$tool" >/dev/null || die "$tool is missing ($hint)"
    done
}

XVFB_PID="" WM_PID="" APP_PID="" WIZARD=""

# A scratch folder WORK named after $1, SHOTS emptied, and the clean-up set
# for the road's end, whatever way it ends.
begin_road() {
    WORK=$(mktemp -d "/tmp/qelvaro-$1-XXXXXX")
    trap end_road EXIT
    rm -rf "$SHOTS"
    mkdir -p "$SHOTS"
    SHOT_NUMBER=0
    CURRENT=$WORK/current.png
}

end_road() {
    local pid
    [ -z "$APP_PID" ] || { kill "$APP_PID" 2>/dev/null && wait "$APP_PID" 2>/dev/null; }
    ! declare -F road_cleanup >/dev/null || road_cleanup
    for pid in $WM_PID $XVFB_PID; do
        kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    done
    rm -rf "$WORK"
}

# Starts openbox on the display and waits until it manages it; sets WM_PID.
# Its cache, where it keeps a log, is in WORK, not in the user's home.
start_wm() {
    XDG_CACHE_HOME=$WORK/openbox openbox --sm-disable >"$WORK/openbox.log" 2>&1 &
    WM_PID=$!
    wait_until "$(tries_for 60)" wm_running || die "openbox did not start: $(cat "$WORK/openbox.log")"
}

wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }

program_ended() {
    local state
    state=$(ps -o stat= -p "$APP_PID" 2>/dev/null)
    [ -z "$state" ] || [ "${state:0:1}" = Z ]
}

# Waits until the program has ended and checks its exit code.
expect_exit() {
    wait_until "$(tries_for 60)" program_ended || die "the program is still running"
    wait "$APP_PID"
    local code=$?
    APP_PID=""
    [ "$code" -eq 0 ] || die "the program ended with exit code $code"
    note "the program ended, exit code 0"
}

# Every file and folder below the DISK_ROOTS, with a checksum.
disk_state() {
    # shellcheck disable=SC2086 # a list of folders
    (cd "$WORK" && find $DISK_ROOTS -printf '%y %p\n' | sort &&
        find $DISK_ROOTS -type f -exec md5sum {} + | sort -k2)
}

# The disk must be as disk_state found it into $WORK/before.
expect_unchanged() {
    disk_state >"$WORK/after"
    diff "$WORK/before" "$WORK/after" >&2 || die "the disk changed"
    note "nothing on disk changed"
}

# Each file of the user's, written as "mine", must still be a file reading
# so.
expect_users_files_kept() {
    local file
    for file; do
        [ -f "$file" ] && [ "$(cat "$file")" = mine ] || die "the user's file $file was touched"
    done
    note "the user's own files are untouched"
}

# lnkinfo's reading of shortcut $1 must name target $2, and its folder as
# the working directory. liblnk cannot read back the empty arguments string
# the program stores and stops there with exit status 1; anything else it
# cannot read fails.
expect_shortcut() {
    [ -f "$1" ] || die "no shortcut $1"
    local report status
    report=$(lnkinfo "$1" 2>&1)
    status=$?
    if [ $status -ne 0 ] && ! grep -q "unable to print command line arguments" <<<"$report"; then
        die "lnkinfo cannot read $1: $report"
    fi
    grep -qxF "	Local path			: $2" <<<"$report" || die "$1 does not point to $2: $report"
    grep -qxF "	Working directory		: ${2%\\*}" <<<"$report" || die "$1: wrong working directory: $report"
    note "shortcut $(basename "$(dirname "$1")")/$(basename "$1") -> $2"
}

# Another visible window of the program than the wizard: a message box or
# the chooser.
other_window() {
    xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null | grep -vx "$WIZARD" | head -n1 | grep .
}

# A message box or the chooser, up to a minute after what opens it.
dialog_window() { wait_until "$(tries_for 60)" other_window; }

no_dialog() { ! other_window >/dev/null; }

dialog_closed() { wait_until "$(tries_for 60)" no_dialog; }

# The program shows no window but the wizard. The toolkit shows its
# messages when it is next idle, so this is asked once the wizard has
# handled a click after $1: it has been idle in between.
expect_no_other_window() {
    local window
    window=$(other_window) || return 0
    settle "$window" "$CURRENT"
    keep stray-window
    die "a window other than the wizard appeared during $1: $SHOTS"
}
