#!/usr/bin/python3
"""Checks the direction of the includes between the folders of the game's sources.

  check_layers.py SRC_DIR FOLDER...

FOLDER... are the folders of SRC_DIR, lowest first (src/CMakeLists.txt names them). A
file in one of them may include headers of its own folder and of the folders before it,
never of one after it; the files directly in SRC_DIR (the program's entry) may include
any. Every #include "..." of a file under SRC_DIR names its folder (`#include
"screens/Hud.h"`), so that the check sees where it points, and every folder of SRC_DIR is
in the list.

Exits 1 after one line for each include that breaks a rule, 0 when there is none."""

import re
import sys
from pathlib import Path

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCE_SUFFIXES = {".h", ".hpp", ".c", ".cc", ".cpp"}


def main(argv):
    if len(argv) < 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    src = Path(argv[1])
    order = argv[2:]
    rank = {folder: i for i, folder in enumerate(order)}
    faults = []

    for folder in sorted(p.name for p in src.iterdir() if p.is_dir()):
        if folder not in rank:
            faults.append(f"{src / folder}: a folder that the layer order does not name")

    for path in sorted(p for p in src.rglob("*") if p.suffix in SOURCE_SUFFIXES):
        parts = path.relative_to(src).parts
        own = parts[0] if len(parts) > 1 else None
        if own is not None and own not in rank:
            continue  # reported above
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = match.group(1)
            where = f"{path}:{number}: #include \"{target}\""
            folder = target.split("/", 1)[0] if "/" in target else None
            if folder not in rank:
                faults.append(f"{where}: names no folder of {src}")
            elif own is not None and rank[folder] > rank[own]:
                faults.append(f"{where}: {own}/ includes {folder}/, a folder above it "
                              f"(order: {' < '.join(order)})")

    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
