#!/usr/bin/env python3
"""Fails when the painting engine's library defines a mutable variable.

Every painting owns its state (the painting context), so the engine itself
may hold constants only: an object in a writable data or bss section of the
library is a variable that two paintings would share. Constants the compiler
places in relocated read-only data (.data.rel.ro) are fine.

Usage: check-engine-state.py OBJDUMP LIBRARY
"""
import subprocess
import sys

WRITABLE = (".data", ".bss", ".tbss", ".tdata")
READ_ONLY = (".data.rel.ro",)


def writable_objects(objdump, library):
    table = subprocess.run([objdump, "-t", "-C", library], check=True, capture_output=True, text=True).stdout
    found = []
    for line in table.splitlines():
        fields = line.split()
        # value, flags..., section, size, name
        if len(fields) < 5 or " O " not in line:
            continue
        section = next((f for f in fields if f.startswith(".")), "")
        if section.startswith(READ_ONLY) or not section.startswith(WRITABLE):
            continue
        name = line.split(section, 1)[1].split(None, 1)[1].strip()
        # Type information, the compiler's references for exception
        # handling and a sanitizer's own records are not the program's
        # variables.
        name = name.replace(".hidden ", "")
        if name.startswith(("typeinfo", "vtable", "guard variable", "DW.ref.", "__odr_asan", "__asan", "__ubsan")):
            continue
        found.append(f"{section} {name}")
    return sorted(set(found))


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    found = writable_objects(sys.argv[1], sys.argv[2])
    for entry in found:
        print(f"mutable state in the engine: {entry}", file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
