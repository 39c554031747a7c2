#!/usr/bin/env bash
# Installs what the native build and its tests need (Debian bookworm, root
# or sudo). Skips apt-get when everything is there already.
set -euo pipefail

packages=(
    cmake g++ make pkg-config
    libwxgtk3.2-dev libgtk-3-dev
    googletest libgtest-dev
    xvfb xauth xdotool x11-utils imagemagick openbox
    liblnk-utils
    fonts-dejavu-core
    valgrind clang-14 libclang-rt-14-dev llvm-14
)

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
