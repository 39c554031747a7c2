#!/usr/bin/env bash
# Installs, with apt-get (Debian bookworm, root or sudo), what building the
# wizard needs, plus what the caller names:
#
#   bash tools/install-deps.sh [--tests] [PACKAGE...]
#
# --tests adds what the native tests need. Skips apt-get when everything is
# there already.
set -euo pipefail

# Building and starting the wizard. The fonts: a fresh machine may have none
# for the pages' roman family.
packages=(cmake g++ make pkg-config libwxgtk3.2-dev libgtk-3-dev fonts-dejavu-core)
# The tests: GoogleTest, a virtual display with a window manager, clicks and
# screenshots of the built program, and lnkinfo, the independent reader of
# shortcut files.
test_packages=(
    googletest libgtest-dev
    xvfb xauth xdotool x11-utils imagemagick openbox
    liblnk-utils
)

for argument in "$@"; do
    case $argument in
        --tests) packages+=("${test_packages[@]}") ;;
        -*) echo "usage: $0 [--tests] [PACKAGE...]" >&2; exit 2 ;;
        *) packages+=("$argument") ;;
    esac
done

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
        missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update
$sudo apt-get install -y --no-install-recommends "${missing[@]}"
