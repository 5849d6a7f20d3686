#!/usr/bin/env python3
"""Every program the README names under build/release/apps/ is built by the README's Play command
(scripts/play), so a newcomer who follows it finds each one there."""
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1])
readme = (root / "README.md").read_text(encoding="utf-8")
play = (root / "scripts/play").read_text(encoding="utf-8")
named = set(re.findall(r"build/release/apps/([\w-]+)", readme))
built = set()
for line in play.splitlines():
    if "cmake --build" in line and "--target" in line:
        built.update(line.split("--target", 1)[1].split())
missing = sorted(named - built)
if missing:
    print("README names programs scripts/play does not build: " + ", ".join(missing))
    sys.exit(1)
print("scripts/play builds " + ", ".join(sorted(named)))
