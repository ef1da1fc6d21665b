#!/usr/bin/env python3
"""Checks that no level's library calls into a level it does not use.

The include check (check-levels.py) reads what each file includes, so a
function declared in a lower level's header and defined in a higher level
passes it; and a link in plain order still resolves such a call whenever the
higher level's object is in the program for another reason. This check reads
the built libraries instead: every symbol a level's library needs must be
defined by the level itself, by a level it uses (directly or through others),
or by no level at all (the standard library's and the system's).

    check-level-links.py ROOT BUILD [NM]

ROOT is the source tree (its levels' README.md files, as check-levels.py
reads them), BUILD the folder holding the levels' libraries
(libcorvelle_<folder>.a, each "/" of the folder as "_"; a level without a
library there, such as a Windows-only level in the native build, is left
out), NM the nm program that reads them (default: nm).
"""

import os
import runpy
import subprocess
import sys
import types

HERE = os.path.dirname(os.path.abspath(__file__))
# The types nm gives a symbol an object file defines (weak ones included);
# "U" is one it needs, lower-case "w" and "v" ones it can do without.
DEFINED_TYPES = set("ABCDGRSTVWiu")


def level_check():
    # The include check's reading of the levels, loaded from its file (its
    # name is no module name), so that both checks read the levels alike.
    return types.SimpleNamespace(**runpy.run_path(os.path.join(HERE, "check-levels.py")))


def library_of(build, level):
    return os.path.join(build, "libcorvelle_" + level.replace("/", "_") + ".a")


def read_symbols(nm, library):
    """The external symbols the library defines and those it needs."""
    listing = subprocess.run([nm, "-g", "-P", "-A", library], capture_output=True, text=True, check=True).stdout
    defined, needed = set(), {}
    for line in listing.splitlines():
        where, _, rest = line.partition(": ")
        fields = rest.split()
        if len(fields) < 2:
            continue
        name, kind = fields[0], fields[1]
        if kind == "U":
            needed.setdefault(name, where)
        elif kind in DEFINED_TYPES:
            defined.add(name)
    return defined, needed


def demangled(name):
    """The symbol as C++ spells it, when c++filt is there to say."""
    try:
        shown = subprocess.run(["c++filt", "-_" if name.startswith("__Z") else "-n", name],
                               capture_output=True, text=True).stdout.strip()
    except OSError:
        return name
    return shown or name


def check(root, build, nm):
    checker = level_check()
    levels = checker.find_levels(root)
    problems = []
    below = checker.closures(levels, problems)
    symbols = {level: read_symbols(nm, library_of(build, level))
               for level in sorted(levels) if os.path.isfile(library_of(build, level))}
    if not symbols:
        return [f"no level library (libcorvelle_*.a) in {build}"]
    for level, (_, needed) in symbols.items():
        allowed = set()
        for used in {level} | below[level]:
            if used in symbols:
                allowed |= symbols[used][0]
        for name, where in sorted(needed.items()):
            if name in allowed:
                continue
            owners = sorted(other for other, (defined, _) in symbols.items() if name in defined)
            if owners:
                problems.append(f"{where} needs {demangled(name)}, defined by level {', '.join(owners)}, "
                                f"which level {level} does not use")
    return problems


def main():
    if len(sys.argv) not in (3, 4):
        print("usage: check-level-links.py ROOT BUILD [NM]", file=sys.stderr)
        return 2
    root, build = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    nm = sys.argv[3] if len(sys.argv) == 4 else "nm"
    problems = check(root, build, nm)
    for problem in problems:
        print(f"check-level-links: {problem}", file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
