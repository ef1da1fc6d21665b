#!/usr/bin/env python3
"""Checks that the source tree keeps its levels.

A level is a folder whose README.md has a line "Uses: a, b (remarks)"
naming the levels below it that its files may include ("Uses: nothing" for
the lowest). A file belongs to the deepest level folder that holds it; the
files of a level's win32/ sub-folder belong to the level (its Win32 half)
unless that sub-folder is a level of its own. Files outside every level (the
tool, the tests, the generators) may include any level.

The check fails on:
  - an include from a level of a file in a level it does not use, directly
    or through the levels it uses (an include that goes up or sideways);
  - levels that use each other, directly or round a circle;
  - a "Uses:" entry that names no level;
  - a file outside a win32/ folder that includes a Win32 system header, or
    includes a file of a win32/ folder.

    check-levels.py [ROOT]     (default: the tree this script lies in)
"""

import os
import re
import sys

SKIPPED = {".git", "build", "out", "dist"}
SKIPPED_PATHS = {os.path.join("tests", "fixtures")}
SOURCE_ENDINGS = (".cpp", ".h", ".c")
WIN32_HEADERS = {
    "windows.h", "windowsx.h", "winuser.h", "wingdi.h", "winbase.h", "commctrl.h", "commdlg.h",
    "shellapi.h", "shlobj.h", "objbase.h", "wincodec.h", "mmsystem.h", "winnt.h",
}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
USES = re.compile(r"^Uses:\s*(.*)$")


def read_uses(readme):
    with open(readme, encoding="utf-8") as text:
        for line in text:
            found = USES.match(line.strip())
            if found:
                listed = re.sub(r"\(.*?\)", "", found.group(1))
                return [name.strip() for name in listed.split(",") if name.strip() not in ("", "nothing")]
    return None


def walk(root):
    """Yields (relative folder, file names) of the checked part of the tree."""
    for folder, subfolders, files in os.walk(root):
        relative = os.path.relpath(folder, root)
        relative = "" if relative == "." else relative
        subfolders[:] = sorted(
            name for name in subfolders
            if name not in SKIPPED and os.path.join(relative, name) not in SKIPPED_PATHS)
        yield relative, files


def find_levels(root):
    levels = {}
    for folder, files in walk(root):
        if folder and "README.md" in files:
            uses = read_uses(os.path.join(root, folder, "README.md"))
            if uses is not None:
                levels[folder.replace(os.sep, "/")] = uses
    return levels


def in_win32_folder(path):
    return "win32" in path.split("/")[:-1]


def level_of(path, levels):
    folder = path.rsplit("/", 1)[0] if "/" in path else ""
    while folder:
        if folder in levels:
            return folder
        folder = folder.rsplit("/", 1)[0] if "/" in folder else ""
    return None


def closures(levels, problems):
    """The levels each level may use, directly or through others."""
    below = {}
    for level, uses in sorted(levels.items()):
        for name in uses:
            if name not in levels:
                problems.append(f"{level}/README.md: uses {name}, which is no level")
        seen, todo = set(), [name for name in uses if name in levels]
        while todo:
            name = todo.pop()
            if name not in seen:
                seen.add(name)
                todo.extend(used for used in levels[name] if used in levels)
        if level in seen:
            problems.append(f"{level}: uses itself round a circle of levels")
        below[level] = seen
    return below


def check_file(root, path, levels, below, problems):
    own = level_of(path, levels)
    portable = not in_win32_folder(path)
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as text:
        for number, line in enumerate(text, 1):
            found = INCLUDE.match(line)
            if not found:
                continue
            kind, name = found.groups()
            where = f"{path}:{number}"
            if kind == "<":
                if portable and name.lower() in WIN32_HEADERS:
                    problems.append(f"{where}: includes <{name}> outside a win32/ folder")
                continue
            if not os.path.isfile(os.path.join(root, name)):
                continue
            if portable and in_win32_folder(name):
                problems.append(f"{where}: includes {name}, Win32 code, outside a win32/ folder")
            target = level_of(name, levels)
            if own is None or target is None or target == own or target in below[own]:
                continue
            problems.append(f"{where}: includes {name} of level {target}, which level {own} does not use "
                            f"(it uses: {', '.join(levels[own]) or 'nothing'})")


def check(root):
    levels = find_levels(root)
    problems = []
    below = closures(levels, problems)
    for folder, files in walk(root):
        for name in sorted(files):
            if name.endswith(SOURCE_ENDINGS):
                path = os.path.join(folder, name).replace(os.sep, "/")
                check_file(root, path, levels, below, problems)
    return levels, problems


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    levels, problems = check(os.path.abspath(root))
    for problem in problems:
        print(f"check-levels: {problem}", file=sys.stderr)
    if not levels:
        print("check-levels: no level folders (README.md with a 'Uses:' line) found", file=sys.stderr)
        return 1
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
