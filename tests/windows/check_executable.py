#!/usr/bin/python3
"""Checks the built insQELVARO.exe with readers of its own (pefile and
icoutils' wrestool), not with the tools that wrote it: the machine and GUI
subsystem, no MinGW runtime DLL, and exactly three resources, all US
English: icon 1, the icon group ZUZAVERUZERAV32X32RS232 and manifest 1.

usage: check_executable.py --machine i386|amd64 [--manifest-size N] EXE
"""

import argparse
import subprocess
import sys

import pefile

ICON_GROUP = "ZUZAVERUZERAV32X32RS232"
US_ENGLISH = 1033
ICON_SIZE = 4264  # 40-byte header, 32x32 32-bit colour, 1-bit mask
MACHINES = {"i386": (pefile.MACHINE_TYPE["IMAGE_FILE_MACHINE_I386"], 0x10B),
            "amd64": (pefile.MACHINE_TYPE["IMAGE_FILE_MACHINE_AMD64"], 0x20B)}
# What a program linked against the MinGW runtime would import.
RUNTIME_DLLS = ("libgcc", "libstdc++", "libwinpthread")


def resources(pe):
    """(type, name, language, size) of every resource, names as text."""
    found = []
    for rtype in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        type_name = str(rtype.name) if rtype.name is not None else rtype.id
        for entry in rtype.directory.entries:
            name = str(entry.name) if entry.name is not None else entry.id
            for language in entry.directory.entries:
                found.append((type_name, name, language.id, language.data.struct.Size))
    return sorted(found, key=str)


def wrestool_listing(path):
    """wrestool's own view: type, name, language and size of each resource."""
    output = subprocess.run(["wrestool", "-l", path], check=True, capture_output=True,
                            text=True).stdout
    return sorted(line.strip() for line in output.splitlines() if line.strip())


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--machine", choices=MACHINES, required=True)
    parser.add_argument("--manifest-size", type=int)
    parser.add_argument("exe")
    args = parser.parse_args()

    failures = []

    def expect(condition, message):
        if not condition:
            failures.append(message)

    pe = pefile.PE(args.exe)
    machine, magic = MACHINES[args.machine]
    expect(pe.FILE_HEADER.Machine == machine,
           f"machine 0x{pe.FILE_HEADER.Machine:x}, expected {args.machine}")
    expect(pe.OPTIONAL_HEADER.Magic == magic,
           f"optional header magic 0x{pe.OPTIONAL_HEADER.Magic:x}, expected 0x{magic:x}")
    expect(pe.OPTIONAL_HEADER.Subsystem ==
           pefile.SUBSYSTEM_TYPE["IMAGE_SUBSYSTEM_WINDOWS_GUI"],
           f"subsystem {pe.OPTIONAL_HEADER.Subsystem}, expected the Windows GUI (2)")

    imports = [entry.dll.decode().lower() for entry in pe.DIRECTORY_ENTRY_IMPORT]
    expect(not any(dll.startswith(RUNTIME_DLLS) for dll in imports),
           f"imports a MinGW runtime DLL: {imports}")

    found = resources(pe)
    types = {found_type for found_type, _, _, _ in found}
    expect(len(found) == 3, f"{len(found)} resources, expected 3: {found}")
    expect(types == {pefile.RESOURCE_TYPE["RT_ICON"], pefile.RESOURCE_TYPE["RT_GROUP_ICON"],
                     pefile.RESOURCE_TYPE["RT_MANIFEST"]}, f"resource types {types}")
    for found_type, name, language, size in found:
        expect(language == US_ENGLISH, f"resource {found_type}/{name} in language {language}")
        if found_type == pefile.RESOURCE_TYPE["RT_ICON"]:
            expect(name == 1 and size == ICON_SIZE, f"icon {name} of {size} bytes")
        elif found_type == pefile.RESOURCE_TYPE["RT_GROUP_ICON"]:
            expect(name == ICON_GROUP, f"icon group named {name!r}")
        elif found_type == pefile.RESOURCE_TYPE["RT_MANIFEST"]:
            expect(name == 1, f"manifest id {name}")
            if args.manifest_size is not None:
                expect(size == args.manifest_size,
                       f"manifest of {size} bytes, expected {args.manifest_size}")

    # The icon group names one 32x32, 32-bit, one-plane image: icon 1.
    group = [entry for entry in pe.DIRECTORY_ENTRY_RESOURCE.entries
             if entry.id == pefile.RESOURCE_TYPE["RT_GROUP_ICON"]]
    if group:
        data = group[0].directory.entries[0].directory.entries[0].data.struct
        raw = pe.get_data(data.OffsetToData, data.Size)
        count = int.from_bytes(raw[4:6], "little")
        expect(count == 1, f"icon group lists {count} images")
        if count >= 1:
            width, height, _, _, planes, bits = raw[6], raw[7], raw[8], raw[9], \
                int.from_bytes(raw[10:12], "little"), int.from_bytes(raw[12:14], "little")
            size = int.from_bytes(raw[14:18], "little")
            image_id = int.from_bytes(raw[18:20], "little")
            expect((width, height, planes, bits, size, image_id) == (32, 32, 1, 32, ICON_SIZE, 1),
                   f"icon group entry {(width, height, planes, bits, size, image_id)}")

    # A second reader must see the same three resources.
    listing = wrestool_listing(args.exe)
    expect(len(listing) == 3, f"wrestool lists {len(listing)} resources: {listing}")
    expect(any(f"--name='{ICON_GROUP}'" in line and "--type=14" in line for line in listing),
           f"wrestool does not list the icon group: {listing}")
    expect(all(f"--language={US_ENGLISH}" in line for line in listing),
           f"wrestool lists a language other than {US_ENGLISH}: {listing}")

    if failures:
        for failure in failures:
            print(f"{args.exe}: {failure}", file=sys.stderr)
        return 1
    print(f"{args.exe}: {args.machine}, GUI subsystem, no MinGW runtime DLL, "
          f"resources: {found}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
