#!/usr/bin/python3
"""Where the bytes of a Windows program go, from the linker's map: every
input section the link kept, summed by where it came from (the toolkit, the
C++ and C runtimes, the program's own libraries, the embedded image).
Sections that take no room in the file (.bss) are left out.

usage: windows_size.py MAP [MAP...]
"""

import collections
import os
import re
import sys

# Output sections that the file does not hold.
NOT_IN_FILE = (".bss", ".debug", "/DISCARD/", ".tls$ZZZ")

INPUT_ONE_LINE = re.compile(r"^ (\S+)\s+0x([0-9a-f]+)\s+0x([0-9a-f]+)\s+(\S.*)$")
INPUT_CONTINUED = re.compile(r"^\s+0x([0-9a-f]+)\s+0x([0-9a-f]+)\s+(\S.*)$")
INPUT_NAME_ONLY = re.compile(r"^ (\S+)$")
OUTPUT_SECTION = re.compile(r"^(\.\S+|/DISCARD/)")


def origin(path):
    """(group, member) of an input file: an archive's member is named."""
    member = ""
    match = re.match(r"^(.*)\((.*)\)$", path)
    if match:
        path, member = match.groups()
    name = os.path.basename(path)
    if path == "dll stuff":
        group = "base relocations (.reloc), made by the linker"
    elif name.startswith("libwx_"):
        group = "toolkit (wxWidgets, " + name + ")"
    elif name.startswith("libstdc++"):
        group = "C++ runtime (libstdc++)"
    elif name.startswith(("libgcc", "libmingw", "libmsvcrt", "libwinpthread", "libpthread",
                          "crt", "dllcrt", "libmoldname")) or "mingw32/lib" in path:
        group = "C runtime, libgcc, winpthread"
    elif name.startswith("libqelvaro_") or "CMakeFiles" in path:
        group = "our code"
    elif name.startswith("lib") and name.endswith(".a"):
        group = "import tables (" + name + ")"
    else:
        group = "other (" + name + ")"
    return group, member or name


def kept_sections(map_path):
    """(output section, input section, size, file) of every kept input section."""
    output = None
    pending = None
    started = False
    with open(map_path, encoding="utf-8", errors="replace") as lines:
        for line in lines:
            line = line.rstrip("\n")
            if not started:
                started = line.startswith("Linker script and memory map")
                continue
            if OUTPUT_SECTION.match(line):
                output = line.split()[0]
                pending = None
                continue
            if output is None or output.startswith(NOT_IN_FILE):
                continue
            match = INPUT_ONE_LINE.match(line)
            if match:
                name, _, size, path = match.groups()
                yield output, name, int(size, 16), path
                pending = None
                continue
            match = INPUT_NAME_ONLY.match(line)
            if match:
                pending = match.group(1)
                continue
            match = INPUT_CONTINUED.match(line)
            if match and pending is not None:
                _, size, path = match.groups()
                yield output, pending, int(size, 16), path
            pending = None


def report(map_path):
    groups = collections.Counter()
    members = collections.defaultdict(collections.Counter)
    for _, name, size, path in kept_sections(map_path):
        if size == 0 or path.startswith(("*", "LOAD", "LONG")):
            continue
        group, member = origin(path)
        if "application_image" in member:
            group = "the embedded tool (application image)"
        groups[group] += size
        members[group][member] += size
    total = sum(groups.values())
    print(f"{os.path.basename(map_path)}: {total:,} bytes in kept sections")
    for group, size in groups.most_common():
        print(f"  {size:>11,}  {100 * size / total:5.1f}%  {group}")
        if group.startswith(("toolkit", "our code", "C++ runtime")):
            for member, member_size in members[group].most_common(8):
                print(f"  {'':11}  {member_size:>11,}  {member}")


def main():
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    for map_path in sys.argv[1:]:
        report(map_path)
    return 0


if __name__ == "__main__":
    sys.exit(main())
