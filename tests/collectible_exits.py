#!/usr/bin/env python3
"""Collectibles never come to rest on a hole: the level writer refuses a board where one that enters a
column, or starts in one, stands over a gap or a dead end without an exit, and every shipped design
passes that check."""
import pathlib
import sys

root = pathlib.Path(sys.argv[1])
sys.path.insert(0, str(root / "tools" / "levels"))
import make_levels  # noqa: E402

FUNNEL = ["# # # # # #",
          "# # # # # #",
          "- # # # # -",
          "- - # # - -",
          "- # # # # -"]
POCKETS = ["# # # #",
           "# # # #",
           "# - # -"]


def case(tiles, props, items=None):
    width = len(tiles[0].split())
    height = len(tiles)
    items = items or ["?"] * (width * height)
    flat = [t for row in tiles for t in row.split()]
    try:
        make_levels.check_collectible_falls(0, props, flat, items, width, height)
        return None
    except ValueError as e:
        return str(e)


target = {"target_1": "5,2,1"}
cases = [
    # (what, tiles, properties, items, refused because)
    ("entries over the funnel's shoulders", FUNNEL,
     dict(target, collectible_collect_marker="1,2,3,4", collectible_generate_marker="1,2,3,4"), None,
     "entering column 1 comes to rest on a hole"),
    ("entries down the funnel's neck", FUNNEL,
     dict(target, collectible_collect_marker="1,2,3,4", collectible_generate_marker="2,3"), None, None),
    ("every column entered, shoulders too", FUNNEL,
     dict(target, collectible_collect_marker="1,2,3,4", collectible_generate_marker=""), None,
     "entering column 0 comes to rest on a hole"),
    ("a collectible placed in a pocket's column", POCKETS,
     dict(target, collectible_collect_marker="0,2", collectible_generate_marker="0,2"),
     ["?", "c1", "?", "?"] + ["?"] * 8, "the collectible at cell 1 comes to rest on a hole"),
    ("the same pocket's floor made an exit", POCKETS,
     dict(target, collectible_collect_marker="0,2", collectible_generate_marker="0,2",
          collectible_collect_node_marker="5"), ["?", "c1", "?", "?"] + ["?"] * 8, None),
    ("a bottom cell without an exit is a detour, not a trap", POCKETS,
     dict(target, collectible_collect_marker="0", collectible_generate_marker="0,2"), None, None),
    ("no collectible on the board at all", FUNNEL, {"target_1": "2,20,1"}, None, None),
]
failed = 0
for what, tiles, props, items, refused in cases:
    got = case(tiles, props, items)
    if (refused is None) != (got is None) or (refused and refused not in got):
        print(f"{what}: expected {refused or 'no refusal'}, got {got or 'no refusal'}")
        failed += 1

for n, design in sorted(make_levels.LEVELS.items()):
    if n == 999:
        continue
    w, h = design["width"], design["height"]
    tiles = make_levels.grid(design.get("tiles") or [" ".join("#" * w)] * h, w, h, f"level {n} tiles")
    items = make_levels.grid(design["items"], w, h, f"level {n} items")
    try:
        make_levels.check_collectible_falls(n, design["properties"], tiles, items, w, h)
    except ValueError as e:
        print(e)
        failed += 1

if failed:
    sys.exit(1)
print(f"{len(cases)} boards judged as meant; every shipped design's collectibles reach the bottom or an exit")
