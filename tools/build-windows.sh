#!/usr/bin/env bash
# Builds the Windows program with MinGW-w64: the shipped 32-bit
# insQELVARO.exe in build-win32/ and its 64-bit twin with the tests in
# build-win64/, whose tests then run under wine64 on a virtual display.
#
#   bash tools/build-windows.sh [--no-tests]
#
# Then the shipped program itself takes the road a user takes (install,
# start the tool through each shortcut, remove) under 32-bit wine, which
# runs here inside QEMU's user-mode emulator (tools/setup-emulation.sh sets
# that up).
#
# Runs as root on Debian bookworm and needs no network but Debian's package
# archive. The toolkit (wxWidgets for MSW, built from Debian's own source
# package) and GoogleTest are built once per version, architecture and
# options and kept in $QELVARO_WX_CACHE (default /var/cache/qelvaro-wx), so
# that a second run only builds the project.

set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cache=${QELVARO_WX_CACHE:-/var/cache/qelvaro-wx}
jobs=$(nproc)
run_tests=1
for argument in "$@"; do
    case "$argument" in
    --no-tests) run_tests=0 ;;
    *) echo "usage: $0 [--no-tests]" >&2; exit 2 ;;
    esac
done

# --- Timing -----------------------------------------------------------------
script_start=$(date +%s.%N)

seconds_since() {
    awk -v start="$1" -v now="$(date +%s.%N)" 'BEGIN { printf "%.1f", now - start }'
}

# Runs a step and prints its wall time.
step() {
    local name=$1
    shift
    local start
    start=$(date +%s.%N)
    echo "==> $name"
    "$@"
    echo "<== $name: $(seconds_since "$start") s"
}

print_totals() {
    # CPU of everything this script ran and waited for: the children's user
    # and system time of this shell (fields 16 and 17 of its stat line).
    local cpu
    cpu=$(awk -v tick="$(getconf CLK_TCK)" '{ printf "%.1f", ($16 + $17) / tick }' /proc/$$/stat)
    echo "build-windows: $(seconds_since "$script_start") s wall, $cpu s CPU"
}
trap print_totals EXIT

# --- Packages ---------------------------------------------------------------
packages=(
    g++-mingw-w64-i686 g++-mingw-w64-x86-64 binutils-mingw-w64
    cmake make g++ xz-utils dpkg-dev
    wine64 xvfb xauth
    icoutils python3-pefile liblnk-utils googletest
    openbox x11-utils xdotool imagemagick xclip patch
)

install_packages() {
    local missing=()
    local package
    for package in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$package")
    done
    if ((${#missing[@]} == 0)); then
        echo "all packages present"
        return
    fi
    apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

step "packages" install_packages

# --- Toolkit source ---------------------------------------------------------
wx_source_package=wxwidgets3.2
# Our own fixes to the toolkit, applied over Debian's patches: without the
# log dialog, 3.2.2 shows several messages at once from an emptied list and
# crashes. Their hash names the unpacked source and is part of the toolkit's
# cache key: nothing built without them, or with older ones, is reused.
wx_patches=("$repo"/tools/wx-msw/*.patch)
wx_patch_hash=$(cat "${wx_patches[@]}" | sha256sum | cut -c1-12)

# apt-get source needs deb-src lines for the suites the machine installs
# from; they are derived from its own deb lines.
add_source_lines() {
    local list=/etc/apt/sources.list.d/qelvaro-deb-src.sources
    [ -e "$list" ] && return
    if [ -e /etc/apt/sources.list.d/debian.sources ]; then
        sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources >"$list"
    else
        list=/etc/apt/sources.list.d/qelvaro-deb-src.list
        [ -e "$list" ] && return
        grep -h '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' >"$list"
    fi
    apt-get update
}

source_version() {
    apt-cache showsrc "$wx_source_package" | awk '/^Version:/ { print $2; exit }'
}

# The version of the source package the archive offers: part of the cache
# key, and what fetch_source unpacks.
resolve_source_version() {
    add_source_lines
    wx_version=$(source_version)
    if [ -z "$wx_version" ]; then
        apt-get update
        wx_version=$(source_version)
    fi
    [ -n "$wx_version" ] || { echo "no source package $wx_source_package" >&2; return 1; }
    wx_source=$cache/source/$wx_source_package-$wx_version-$wx_patch_hash
}

# Leaves the unpacked source (Debian's patches and ours applied) in
# $wx_source; a patch that no longer applies stops the build.
fetch_source() {
    [ -e "$wx_source/.complete" ] && return
    rm -rf "$wx_source" "$wx_source.download"
    mkdir -p "$wx_source.download"
    # apt's unprivileged downloader writes into the folder.
    chown _apt "$wx_source.download" 2>/dev/null || true
    (cd "$wx_source.download" && apt-get source --download-only "$wx_source_package=$wx_version" &&
        dpkg-source -x ./*.dsc "$wx_source")
    rm -rf "$wx_source.download"
    local patch_file
    for patch_file in "${wx_patches[@]}"; do
        patch -p1 --batch --forward -d "$wx_source" -i "$patch_file"
    done
    touch "$wx_source/.complete"
}

# --- Toolkit ------------------------------------------------------------------
# Only what the program uses: frame, panels, sizers, static boxes, static
# texts and bitmaps, XPM images, text controls, check boxes, radio buttons,
# buttons, the gauge, the directory chooser, message boxes for the file
# class's errors, fonts. Several switches only satisfy the toolkit's own
# dependencies: OLE (COM start-up for the shell-link object, the directory
# chooser) needs data objects and variants, the date code needs the registry
# class, the generic directory control that is built with the chooser needs
# tree controls, image lists and choices, frames need menus and menu bars,
# and the date control's header needs internationalisation. No C++ streams
# in the shipped program: the toolkit's log would otherwise bring the C++
# runtime's locales and streams (about 780 KB) into it.

# Built for size: every function and datum in a section of its own, so
# that the program's link drops what it doesn't reach.
wx_size_flags="-Os -ffunction-sections -fdata-sections"
wx_options=(
    CFLAGS="$wx_size_flags" CXXFLAGS="$wx_size_flags"
    --with-msw --disable-shared --enable-unicode --enable-monolithic
    --without-subdirs --disable-tests --disable-precomp-headers
    --disable-all-features
    --without-libpng --without-libjpeg --without-libtiff --without-zlib
    --without-expat --without-regex --without-liblzma --without-nanosvg
    --without-opengl --disable-svg --disable-std_iostreams
    --enable-threads --enable-exceptions --enable-log --enable-file
    --enable-ffile --enable-longlong --enable-datetime --enable-stopwatch
    --enable-timer --enable-regkey --enable-intl --enable-fontmap
    --enable-streams --enable-dynlib --enable-dynamicloader
    --enable-ole --enable-dataobj --enable-variant --enable-uxtheme
    --enable-wxdib --enable-image --enable-xpm --enable-ico_cur
    --enable-controls --enable-button --enable-checkbox --enable-radiobtn
    --enable-stattext --enable-statbox --enable-statbmp --enable-textctrl
    --enable-gauge --enable-dirdlg --enable-treectrl --enable-imaglist
    --enable-choice --enable-menus --enable-menubar --enable-msgdlg
    --enable-loggui --enable-accel --enable-validators --enable-mousewheel
)

# The options of one architecture's toolkit, one a line. The 64-bit twin
# keeps the C++ streams: its tests print the toolkit's strings into
# GoogleTest's messages.
toolkit_options() {
    local option
    for option in "${wx_options[@]}"; do
        [ "$1" = x86_64-w64-mingw32 ] && [ "$option" = --disable-std_iostreams ] && continue
        printf '%s\n' "$option"
    done
}

# The cache key: source version, architecture, and a hash of the options,
# the compiler that built it and our patches.
toolkit_key() {
    local triplet=$1
    local hash
    hash=$({ toolkit_options "$triplet"; "$triplet-g++-posix" --version | head -n 1
        echo "$wx_patch_hash"; } | sha256sum | cut -c1-12)
    echo "$wx_version-${triplet%%-*}-$hash"
}

# Builds one architecture's toolkit into $cache/<key> unless it is there.
build_toolkit() {
    local triplet=$1
    local prefix=$2
    [ -e "$prefix/.complete" ] && { echo "cached: $prefix"; return; }
    rm -rf "$prefix" "$prefix.build"
    mkdir -p "$prefix.build"
    local log=$prefix.build/build.log
    local options
    mapfile -t options < <(toolkit_options "$triplet")
    if ! (cd "$prefix.build" &&
        "$wx_source/configure" --host="$triplet" --build=x86_64-pc-linux-gnu \
            --prefix="$prefix" CC="$triplet-gcc-posix" CXX="$triplet-g++-posix" \
            "${options[@]}" &&
        make -j"$jobs" && make install) >"$log" 2>&1; then
        tail -n 40 "$log"
        echo "toolkit build for $triplet failed; log: $log" >&2
        return 1
    fi
    rm -rf "$prefix.build"
    touch "$prefix/.complete"
    echo "built: $prefix"
}

# --- GoogleTest -----------------------------------------------------------------
build_googletest() {
    local prefix=$1
    [ -e "$prefix/.complete" ] && { echo "cached: $prefix"; return; }
    rm -rf "$prefix" "$prefix.build"
    cmake -S /usr/src/googletest -B "$prefix.build" \
        -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/toolchain-mingw-x86_64.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" >"$prefix.log" 2>&1 &&
        cmake --build "$prefix.build" -j"$jobs" >>"$prefix.log" 2>&1 &&
        cmake --install "$prefix.build" >>"$prefix.log" 2>&1 ||
        { tail -n 40 "$prefix.log"; return 1; }
    rm -rf "$prefix.build" "$prefix.log"
    touch "$prefix/.complete"
    echo "built: $prefix"
}

build_toolkits() {
    mkdir -p "$cache"
    resolve_source_version
    wx32=$cache/$(toolkit_key i686-w64-mingw32)
    wx64=$cache/$(toolkit_key x86_64-w64-mingw32)
    gtest64=$cache/googletest-$(dpkg-query -W -f='${Version}' googletest)-x86_64-$(
        x86_64-w64-mingw32-g++-posix --version | head -n 1 | sha256sum | cut -c1-12)
    if [ ! -e "$wx32/.complete" ] || [ ! -e "$wx64/.complete" ]; then
        step "toolkit source" fetch_source
    fi
    # All at once: each one's serial configure overlaps the others'
    # compiling.
    local builds=()
    build_toolkit i686-w64-mingw32 "$wx32" &
    builds+=($!)
    build_toolkit x86_64-w64-mingw32 "$wx64" &
    builds+=($!)
    if ((run_tests)); then
        build_googletest "$gtest64" &
        builds+=($!)
    fi
    local failed=0
    local build
    for build in "${builds[@]}"; do
        wait "$build" || failed=1
    done
    return "$failed"
}
step "toolkits" build_toolkits

# --- The project -----------------------------------------------------------------
configure_and_build() {
    local build=$1
    local toolchain=$2
    local toolkit=$3
    shift 3
    cmake -S "$repo" -B "$repo/$build" -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/$toolchain" \
        -DCMAKE_BUILD_TYPE=MinSizeRel -DwxWidgets_CONFIG_EXECUTABLE="$toolkit/bin/wx-config" \
        -DCMAKE_FIND_ROOT_PATH="$toolkit;$gtest64" "$@"
    cmake --build "$repo/$build" -j"$jobs"
}

step "insQELVARO.exe (32-bit)" configure_and_build build-win32 toolchain-mingw-i686.cmake \
    "$wx32" -DQELVARO_BUILD_TESTS=OFF
step "check of the 32-bit executable" /usr/bin/python3 "$repo/tests/windows/check_executable.py" \
    --machine i386 --manifest-size 672 "$repo/build-win32/insQELVARO.exe"
ls -l "$repo/build-win32/insQELVARO.exe"

if ((run_tests)); then
    step "64-bit twin with tests" configure_and_build build-win64 toolchain-mingw-x86_64.cmake \
        "$wx64" -DQELVARO_BUILD_TESTS=ON -DGTest_DIR="$gtest64/lib/cmake/GTest" \
        -DCMAKE_CROSSCOMPILING_EMULATOR="$repo/tests/windows/wine-run.sh"
    step "check of the 64-bit executable" /usr/bin/python3 \
        "$repo/tests/windows/check_executable.py" --machine amd64 \
        "$repo/build-win64/insQELVARO.exe"
    # A fresh wine prefix for every run.
    rm -rf "$repo/build-win64/wine"
    (cd "$repo/build-win64" &&
        step "tests under wine64" bash "$repo/tools/on-display.sh" \
            "$repo/tests/windows/wine-run.sh" --session ctest --output-on-failure -j"$jobs")

    step "emulation for 32-bit wine" bash "$repo/tools/setup-emulation.sh"
    (cd "$repo/build-win32" &&
        step "road of the 32-bit program under wine" ctest --output-on-failure)
fi
