#!/usr/bin/env python3
"""Writes the board's templates under assets/Prefabs/: pieces, layers, tiles, rim pieces, node, mask,
pass-through marker, generic specials and the collectible box.

Each template is one object at its cell's position carrying its board component (Item, Tile, Grass,
...), a sprite renderer and, for pieces, a collider over the cell, whose sprite mirrors the template's path under Sprites/Board/. Draw order
on the board, back to front:
  tile_layer: tile 0, rim 1, grass 2, waffle 3, pass-through marker 4
  Item:       piece 0 (a swapping piece goes to 1), fence 2, freeze 3, cage 4, collectible box 5

Run: python3 tools/board/make_board_prefabs.py  (standard library only; rewrites the files it owns).
"""

import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets"))
COLOURS = ["blue", "green", "orange", "purple", "red", "yellow"]
WRITTEN = []


def write(path, tree):
    full = os.path.join(ROOT, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        json.dump(tree, f, indent=1)
        f.write("\n")
    WRITTEN.append(path)


def sprite(path, layer, order=0):
    return {"type": "SpriteRenderer", "sprite": path, "sortingLayer": layer, "sortingOrder": order}


def board_object(path, component, sprite_path, layer, order=0, extra=()):
    components = [{"type": component}] if component else []
    if sprite_path:
        components.append(sprite(sprite_path, layer, order))
    components.extend(extra)
    write(path, {"name": path.rsplit("/", 1)[-1], "components": components})


def piece(name, folder="Items"):
    """A piece takes touches over its whole cell, so a press anywhere in the cell picks it. It shows
    only over the board's cells, so pieces falling in appear at the board's edge."""
    collider = {"type": "BoxCollider2D", "size": [0.96, 0.96]}
    board_object(f"Prefabs/{folder}/{name}", "Item", None, None, extra=[
        dict(sprite(f"Sprites/Board/{folder}/{name}", "Item"), maskInteraction=1), collider])


def picture(name, layer="Item", order=0):
    """A template that only lends its sprite (flying icons, effects and boosters)."""
    board_object(f"Prefabs/Items/{name}", None, f"Sprites/Board/Items/{name}", layer, order)


def border_names(side):
    ends = {
        "Top": (("left_bevel_", "top_", "left_corner_"), ("right_bevel", "top", "right_corner")),
        "Bottom": (("left_bevel_", "bottom_", "left_corner_"), ("right_bevel", "bottom", "right_corner")),
        "Left": (("top_bevel_", "left_", "top_corner_"), ("bottom_bevel", "left", "bottom_corner")),
        "Right": (("top_bevel_", "right_", "top_corner_"), ("bottom_bevel", "right", "bottom_corner")),
    }[side]
    return [side.lower() + "_" + a + b for a in ends[0] for b in ends[1]]


def main():
    for colour in COLOURS:
        for suffix in ("", "_column_breaker", "_row_breaker", "_bomb_breaker", "_x_breaker"):
            piece(colour + suffix, "Cookies")
    piece("rainbow", "Cookies")
    for name in ("marshmallow", "pest", "pollution", "add_5moves"):
        piece(name)
    for n in range(1, 7):
        piece(f"gingerbread_{n}")
        piece(f"rock_candy_{n}")
        piece(f"chocolate_{n}")
    for n in range(1, 21):
        piece(f"collectible_{n}")
    for n in range(1, 4):
        piece(f"magicbox_{n}")
    for name in ("gingerbread_generic", "rock_candy_generic", "column_row_breaker", "generic_bomb_breaker",
                 "generic_x_breaker"):
        picture(name)
    picture("collectible_box", "Item", 5)
    board_object("Prefabs/Items/passEffect", None, "Sprites/Board/Items/passEffect", "tile_layer", 4)

    board_object("Prefabs/Items/grass", "Grass", "Sprites/Board/Items/grass", "tile_layer", 2)
    for n in range(1, 4):
        board_object(f"Prefabs/Items/waffle_{n}", "Waffle", f"Sprites/Board/Items/waffle_{n}", "tile_layer", 3)
        board_object(f"Prefabs/Items/freeze_{n}", "Freeze", f"Sprites/Board/Items/freeze_{n}", "Item", 3)
    board_object("Prefabs/Items/cage_1", "Cage", "Sprites/Board/Items/cage_1", "Item", 4)
    for side in ("top", "bottom", "left", "right"):
        board_object(f"Prefabs/Items/fence_{side}", "Fence", f"Sprites/Board/Items/fence_{side}", "Item", 2)

    board_object("Prefabs/PlayScene/Node", "Node", None, None)
    # One per playable cell: together they are where pieces show.
    board_object("Prefabs/PlayScene/Mask", None, None, None, extra=[{"type": "SpriteMask", "size": [0.96, 0.96]}])
    for name in ("LightTile", "DarkTile", "NoneTile"):
        board_object(f"Prefabs/PlayScene/TileLayer/{name}", "Tile", f"Sprites/Board/TileLayer/{name}", "tile_layer")
    for side in ("Top", "Bottom", "Left", "Right"):
        for name in border_names(side):
            board_object(f"Prefabs/PlayScene/TileLayer/{side}/{name}", None,
                         f"Sprites/Board/TileLayer/{side}/{name}", "tile_layer", 1)
    # Prefabs/PlayScene/FlyItem belongs to the HUD: tools/play/make_hud_prefabs.py.
    print(f"wrote {len(WRITTEN)} templates under {ROOT}/Prefabs")


if __name__ == "__main__":
    main()
