#!/usr/bin/env bash
# Lets this machine run the shipped 32-bit program under wine. The kernel
# here runs no 32-bit code, so Debian's 32-bit wine runs inside QEMU's
# user-mode emulator, which the kernel starts for every 32-bit ELF program
# through binfmt_misc.
#
#   bash tools/setup-emulation.sh
#
# Runs as root; each step is skipped when it is already done. Bookworm's own
# QEMU (7.2) does not do: wine fails with "failed to map the shared user
# data", as that QEMU takes fixed-address mappings as hints. The QEMU of
# bookworm-backports does, so qemu-user alone comes from there.

set -euo pipefail

binfmt=/proc/sys/fs/binfmt_misc
qemu=/usr/bin/qemu-i386
release=bookworm
backports=$release-backports

installed() {
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}

apt_install() {
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "$@"
}

# 32-bit wine.
if ! dpkg --print-foreign-architectures | grep -qx i386; then
    dpkg --add-architecture i386
    apt-get update
fi
if ! installed wine32:i386; then
    apt_install wine32:i386 || { apt-get update && apt_install wine32:i386; }
fi

# qemu-user from backports. The suite is named for this one package: the
# archive never picks backports by itself, so nothing else comes from there.
backports_list() {
    grep -rqsw "$backports" /etc/apt/sources.list /etc/apt/sources.list.d/
}

# The backports suite from where the machine gets bookworm itself: its own
# mirror or proxy, its own keyring, in the format its source names it
# (a deb822 stanza, or a one-line entry).
deb822_backports() {
    awk -v release="$release" -v suite="$backports" '
        BEGIN { RS = "" }
        {
            n = split($0, lines, "\n")
            binary = 0; named = 0; out = ""
            for (i = 1; i <= n; i++) {
                line = lines[i]
                if (line ~ /^#/) continue
                if (line ~ /^Types:/) {
                    binary = (substr(line, 7) " ") ~ /[ \t]deb[ \t]/
                    line = "Types: deb"
                } else if (line ~ /^Suites:/) {
                    count = split(substr(line, 8), suites, /[ \t]+/)
                    for (j = 1; j <= count; j++) if (suites[j] == release) named = 1
                    line = "Suites: " suite
                }
                out = out line "\n"
            }
            if (binary && named) { printf "%s", out; found = 1; exit }
        }
        END { exit !found }' "$1"
}

one_line_backports() {
    awk -v release="$release" -v suite="$backports" '
        $1 == "deb" {
            i = 2
            if ($i ~ /^\[/) { while ($i !~ /\]$/) i++; i++ }
            if ($(i + 1) == release) { $(i + 1) = suite; print; found = 1; exit }
        }
        END { exit !found }' "$1"
}

add_backports_source() {
    local file entry
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -e "$file" ] && entry=$(deb822_backports "$file") || continue
        printf '%s\n' "$entry" >/etc/apt/sources.list.d/qelvaro-backports.sources
        return
    done
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -e "$file" ] && entry=$(one_line_backports "$file") || continue
        printf '%s\n' "$entry" >/etc/apt/sources.list.d/qelvaro-backports.list
        return
    done
    echo "setup-emulation: no deb source for $release in /etc/apt" >&2
    return 1
}

if ! backports_list; then
    add_backports_source
    apt-get update
fi
if ! installed qemu-user || ! dpkg-query -W -f='${Version}' qemu-user | grep -q bpo; then
    apt_install "qemu-user/$backports" || { apt-get update && apt_install "qemu-user/$backports"; }
fi

# qemu-i386 for 32-bit x86 ELF programs. The F flag opens the emulator now,
# so it is found from inside any mount namespace or chroot later.
mountpoint -q "$binfmt" || mount -t binfmt_misc binfmt_misc "$binfmt"
if [ -e "$binfmt/qemu-i386" ] && { ! grep -qx "flags: .*F.*" "$binfmt/qemu-i386" ||
    ! grep -qx "interpreter $qemu" "$binfmt/qemu-i386"; }; then
    echo -1 >"$binfmt/qemu-i386"
fi
if [ ! -e "$binfmt/qemu-i386" ]; then
    magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
    mask='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
    echo ":qemu-i386:M::$magic:$mask:$qemu:F" >"$binfmt/register"
fi
grep -qx enabled "$binfmt/qemu-i386" || echo 1 >"$binfmt/qemu-i386"
echo "emulation: $(dpkg-query -W -f='wine32 ${Version}' wine32:i386)," \
    "$(dpkg-query -W -f='qemu-user ${Version}' qemu-user), qemu-i386 registered" \
    "($(grep '^flags' "$binfmt/qemu-i386"))"
