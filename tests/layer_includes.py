#!/usr/bin/env python3
"""Dependencies point down the layers: a file under src/<folder> includes only its own folder's and
lower folders' headers. Folders on one rank (progress and meta) may include each other. A folder that
is missing from the table fails too, so a new one is placed before it is used."""
import pathlib
import re
import sys

# From the bottom; apps/ and tests/ stand on everything and are not checked.
RANKS = {
    "engine": 0,
    "foundations": 1,
    "ui": 2,
    "client": 3,
    "startup": 4,
    "progress": 5,
    "meta": 5,
    "board": 6,
    "play": 7,
    "host": 8,
}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"/]+)/')

src = pathlib.Path(sys.argv[1]) / "src"
faults = []
for folder in sorted(p for p in src.iterdir() if p.is_dir()):
    if folder.name not in RANKS:
        faults.append(f"src/{folder.name}: a folder with no place in the layers")
        continue
    rank = RANKS[folder.name]
    for path in sorted(folder.rglob("*")):
        if path.suffix not in (".hpp", ".cpp", ".h", ".cc"):
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = match.group(1)
            if target in RANKS and RANKS[target] > rank:
                faults.append(f"{path.relative_to(src.parent)}:{number}: {folder.name} includes {target}: "
                              f"{line.strip()}")
for fault in faults:
    print(fault)
if faults:
    print(f"{len(faults)} include(s) run up the layers")
    sys.exit(1)
print("every include under src points down the layers")
