#!/usr/bin/env python3
"""Writes the shipped levels as Tiled maps (orthogonal JSON, the array forms Tiled writes) with one
external tileset, and checks the tutorial swaps of levels 1 to 5 before writing.

  python3 tools/levels/make_levels.py            writes every level below, the tileset and its icons
  python3 tools/levels/make_levels.py 3 999      writes only those levels

Once a level has been edited in Tiled, that file is the source: leave it out of a run of this script.

Boards are written as grids of whitespace-separated tokens, the letters `crumbwise-level check`
prints:
  tiles   #  playable (light and dark alternate)   -  no cell   v  pass-through hole
  items   ?  random cookie   b g o p r y  cookies (blue green orange purple red yellow), with
          | column breaker, - row breaker, * bomb breaker, x X breaker (r|, g*, ...)
          @  rainbow   M  marshmallow   G? Gb ...  gingerbread   C1..C6  chocolate   K? Kb ...  rock
          candy   c1..c20  collectible   P  pest   ~  pollution   m1..m3  magic box   +5  five moves
          .  nothing
  waffle  1 2 3    freeze  1 2 3    cage  C    grass  g    fence  ^ v < >  (side of the cell)    .  none

Star scores of levels 1 to 10 are estimates made before the headless simulator existed: about 100
points per move with four colours (80 with five), about 240 per move left over at the end. From
level 11 on they are what tune.py suggests after playing each level with the simulator's bots.

Before writing, each level's targets are checked against the board: layer and blocker targets no
larger than what the board holds, grass to spread from, exits for collectibles, colours, columns
and a maximum for gingerbread, box colours in play; and no collectible, entering or placed, may come
to rest on a hole (over a gap, or at the foot of a column without an exit there).
"""

import json
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets"))
LEVELS_DIR = os.path.join(ROOT, "Levels")
COLOURS = "bgopry"
WORDS = ["blue", "green", "orange", "purple", "red", "yellow"]

# --------------------------------------------------------------------------------------------
# Tileset: every name the level loader knows, in a fixed order (the local tile ids).
# --------------------------------------------------------------------------------------------
TILE_NAMES = ["none_tile", "pass_through_tile", "light_tile", "dark_tile"]
ITEM_NAMES = ["random_item", "rainbow"]
for w in WORDS:
    ITEM_NAMES += [w, w + "_column_breaker", w + "_row_breaker", w + "_bomb_breaker", w + "_x_breaker",
                   w + "_gingerbread", w + "_rock_candy"]
ITEM_NAMES += ["marshmallow", "generic_gingerbread"] + [f"chocolate_{n}" for n in range(1, 7)]
ITEM_NAMES += ["generic_rock_candy"] + [f"collectible_{n}" for n in range(1, 21)]
ITEM_NAMES += ["pest", "pollution"] + [f"magicbox_{n}" for n in range(1, 4)] + ["add_5moves"]
LAYER_NAMES = ["waffle_1", "waffle_2", "waffle_3", "cage_1", "grass", "freeze_1", "freeze_2", "freeze_3",
               "fence_top", "fence_bottom", "fence_left", "fence_right"]
NAMES = TILE_NAMES + ITEM_NAMES + LAYER_NAMES
GID = {name: i + 1 for i, name in enumerate(NAMES)}

# Where the editor finds a picture of each tile. The loader names a tile by its image's file name, so
# a tile points at the game's own sprite only where that sprite bears the tile's name; the others get
# a copy of the sprite (or a labelled icon) named after the tile in Levels/tiles/.
ART = os.path.join(ROOT, "Sprites", "Board")
SAME_NAME = {}
for w in WORDS:
    for suffix in ("", "_column_breaker", "_row_breaker", "_bomb_breaker", "_x_breaker"):
        SAME_NAME[w + suffix] = f"Cookies/{w}{suffix}"
SAME_NAME["rainbow"] = "Cookies/rainbow"
for name in ITEM_NAMES + LAYER_NAMES:
    if name.startswith(("chocolate_", "collectible_", "magicbox_", "waffle_", "freeze_", "fence_")) or name in (
            "marshmallow", "pest", "pollution", "add_5moves", "cage_1", "grass"):
        SAME_NAME[name] = "Items/" + name
COPY_OF = {"light_tile": "TileLayer/LightTile", "dark_tile": "TileLayer/DarkTile",
           "generic_gingerbread": "Items/gingerbread_generic", "generic_rock_candy": "Items/rock_candy_generic"}
for n, w in enumerate(WORDS, start=1):
    COPY_OF[w + "_gingerbread"] = f"Items/gingerbread_{n}"
    COPY_OF[w + "_rock_candy"] = f"Items/rock_candy_{n}"


def icon_svg(name):
    """An editor icon: a rounded square with a short label (Tiled draws SVG text)."""
    label = {"none_tile": "none", "pass_through_tile": "pass", "random_item": "?"}[name]
    fill = {"none_tile": "#2A0E22", "pass_through_tile": "#6E3A18", "random_item": "#8A2F7E"}[name]
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96" viewBox="0 0 96 96">'
            f'<rect x="4" y="4" width="88" height="88" rx="14" fill="{fill}" stroke="#FFE2AE" stroke-width="3"/>'
            f'<text x="48" y="60" font-family="sans-serif" font-size="30" font-weight="bold" fill="#FFFDF4" '
            f'text-anchor="middle">{label}</text></svg>\n')


def tile_image(name):
    if name in SAME_NAME:
        return f"../Sprites/Board/{SAME_NAME[name]}.svg"
    return f"tiles/{name}.svg"


def write_tileset():
    tiles = []
    for i, name in enumerate(NAMES):
        path = tile_image(name)
        full = os.path.normpath(os.path.join(LEVELS_DIR, path))
        if path.startswith("tiles/"):
            os.makedirs(os.path.dirname(full), exist_ok=True)
            if name in COPY_OF:
                with open(os.path.join(ART, COPY_OF[name] + ".svg"), encoding="utf-8") as f:
                    picture = f.read()
            else:
                picture = icon_svg(name)
            with open(full, "w", encoding="utf-8") as f:
                f.write(picture)
        elif not os.path.exists(full):
            raise ValueError(f"tile {name}: no sprite at {full}")
        size = 120 if name.startswith("fence_") else 96
        tiles.append({"id": i, "image": path, "imageheight": size, "imagewidth": size})
    tileset = {"columns": 0, "grid": {"height": 1, "orientation": "orthogonal", "width": 1}, "margin": 0,
               "name": "board", "spacing": 0, "tilecount": len(NAMES), "tiledversion": "1.8.2",
               "tileheight": 120, "tiles": tiles, "tilewidth": 120, "type": "tileset", "version": "1.8"}
    with open(os.path.join(LEVELS_DIR, "tiles.tsj"), "w", encoding="utf-8") as f:
        json.dump(tileset, f, indent=1)
        f.write("\n")


# --------------------------------------------------------------------------------------------
# Tokens
# --------------------------------------------------------------------------------------------
SUFFIX = {"": "", "|": "_column_breaker", "-": "_row_breaker", "*": "_bomb_breaker", "x": "_x_breaker"}


def item_name(token):
    if token == ".":
        return None
    if token == "?":
        return "random_item"
    if token == "@":
        return "rainbow"
    if token == "M":
        return "marshmallow"
    if token == "P":
        return "pest"
    if token == "~":
        return "pollution"
    if token == "+5":
        return "add_5moves"
    if token[0] in COLOURS and token[1:] in SUFFIX:
        return WORDS[COLOURS.index(token[0])] + SUFFIX[token[1:]]
    if token[0] in "GK" and len(token) == 2:
        kind = "gingerbread" if token[0] == "G" else "rock_candy"
        return f"generic_{kind}" if token[1] == "?" else f"{WORDS[COLOURS.index(token[1])]}_{kind}"
    if token[0] == "C":
        return f"chocolate_{int(token[1:])}"
    if token[0] == "c":
        return f"collectible_{int(token[1:])}"
    if token[0] == "m":
        return f"magicbox_{int(token[1:])}"
    raise ValueError(f"unknown item token {token!r}")


LAYER_TOKENS = {
    "waffle_layer": {"1": "waffle_1", "2": "waffle_2", "3": "waffle_3"},
    "cage_layer": {"C": "cage_1"},
    "grass_layer": {"g": "grass"},
    "freeze_layer": {"1": "freeze_1", "2": "freeze_2", "3": "freeze_3"},
    "fence_layer": {"^": "fence_top", "v": "fence_bottom", "<": "fence_left", ">": "fence_right"},
}


def grid(rows, width, height, what):
    cells = [row.split() for row in rows]
    if len(cells) != height or any(len(r) != width for r in cells):
        raise ValueError(f"{what}: needs {height} rows of {width} tokens")
    return [t for r in cells for t in r]


def colour_of(token):
    """Colour of a fixed piece that takes part in lines, else None."""
    if token and token[0] in COLOURS and token[1:] in SUFFIX:
        return token[0]
    if token and len(token) == 2 and token[0] == "G" and token[1] in COLOURS:
        return token[1]
    return None


# --------------------------------------------------------------------------------------------
# Tutorial check: a swap must line up fixed pieces; after the first gated move has cleared its
# line and the pieces above have fallen, the second gated swap must still line up. Random and new
# pieces never count, so this holds whatever colours they get.
# --------------------------------------------------------------------------------------------
def lines_through(board, width, height, cells):
    found = set()
    for (i, j) in cells:
        c = board[i][j]
        if c is None:
            continue
        for di, dj in ((0, 1), (1, 0)):
            run = [(i, j)]
            for s in (1, -1):
                k = 1
                while 0 <= i + s * k * di < height and 0 <= j + s * k * dj < width and \
                        board[i + s * k * di][j + s * k * dj] == c:
                    run.append((i + s * k * di, j + s * k * dj))
                    k += 1
            if len(run) >= 3:
                found.update(run)
    return found


def check_tutorial(level, design, board):
    width, height = design["width"], design["height"]
    if "tutorial_pair" in design:
        # Two specials swapped together need no line.
        a, b = design["tutorial_pair"]
        items = [t for row in design["items"] for t in row.split()]
        (i1, j1), (i2, j2) = divmod(a, width), divmod(b, width)
        if abs(i1 - i2) + abs(j1 - j2) != 1 or not all(len(items[k]) == 2 and items[k][1] in "|-*x"
                                                       for k in (a, b)):
            raise ValueError(f"level {level}: tutorial cells {a} and {b} are not two neighbouring specials")
    for step, (a, b) in enumerate(design.get("tutorial", [])):
        (i1, j1), (i2, j2) = divmod(a, width), divmod(b, width)
        if abs(i1 - i2) + abs(j1 - j2) != 1:
            raise ValueError(f"level {level}: tutorial cells {a} and {b} are not neighbours")
        board[i1][j1], board[i2][j2] = board[i2][j2], board[i1][j1]
        line = lines_through(board, width, height, [(i1, j1), (i2, j2)])
        if not line:
            raise ValueError(f"level {level}: tutorial swap {a}/{b} (step {step + 1}) makes no line")
        # A line of four or more leaves its special where the dragged piece landed.
        keep = None
        for cell in ((i2, j2), (i1, j1)):
            if len(lines_through(board, width, height, [cell])) >= 4:
                keep = cell
                break
        for (i, j) in line:
            if (i, j) != keep:
                board[i][j] = "gone"
        # Everything above a cleared cell falls; new pieces never count.
        for j in range(width):
            column = [board[i][j] for i in range(height)]
            kept = [c for c in column if c != "gone"]
            column = [None] * (height - len(kept)) + kept
            for i in range(height):
                board[i][j] = column[i]


def board_of(design, items):
    width = design["width"]
    rows = []
    for i in range(design["height"]):
        row = []
        for j in range(width):
            token = items[i * width + j]
            frozen = design.get("freeze") and design["_freeze"][i * width + j] != "."
            row.append(None if frozen else colour_of(token))
        rows.append(row)
    return rows


# --------------------------------------------------------------------------------------------
# Target check: every target can be met from what the board holds or brings in, and every
# element has the settings it acts on.
# --------------------------------------------------------------------------------------------
def flags_of(text):
    return [c for c, f in zip(COLOURS, text.split(",")) if f.strip() == "1"]


def check_targets(level, design, tiles, items):
    props = design["properties"]
    playing = flags_of(props["cookies"])
    cells = [k for k, t in enumerate(tiles) if t in "#LD"]
    count = lambda test: sum(1 for k in cells if test(items[k]))
    layer_sum = lambda key: sum(int(design["_" + key][k]) for k in cells if design["_" + key][k] in "123")
    boxes = count(lambda t: t[0] == "m" and t[1:].isdigit())
    if boxes and not flags_of(props.get("box_cookies", "")):
        raise ValueError(f"level {level}: magic boxes but no \"box_cookies\"")
    if any(c not in playing for c in flags_of(props.get("box_cookies", ""))):
        raise ValueError(f"level {level}: a box colour is not in play")
    for n in range(1, 5):
        parts = str(props.get(f"target_{n}", "")).split(",")
        if len(parts) < 2:
            continue
        kind, amount = int(parts[0]), int(parts[1])
        colour = int(parts[2]) if len(parts) == 3 else 0
        have = {4: lambda: layer_sum("waffle"), 9: lambda: sum(1 for k in cells if design["_cage"][k] == "C"),
                12: lambda: sum(int(t[1:]) for k in cells if (t := items[k])[0] == "C"),
                13: lambda: count(lambda t: t[0] == "K"),
                14: lambda: sum(1 for k in cells if design["_grass"][k] == ".")}.get(kind)
        if have and amount > have():
            raise ValueError(f"level {level}: target {n} wants {amount}, the board holds {have()}")
        if kind == 14 and not any(design["_grass"][k] == "g" for k in cells):
            raise ValueError(f"level {level}: a grass target needs grass to spread from")
        if kind == 15 and not count(lambda t: t == "~"):
            raise ValueError(f"level {level}: a pollution target needs pollution on the board")
        if kind == 2 and COLOURS[colour - 1] not in playing:
            raise ValueError(f"level {level}: target {n} wants a colour that is not in play")
        if kind == 5 and not (props.get("collectible_collect_marker") or props.get("collectible_collect_node_marker")):
            raise ValueError(f"level {level}: a collectible target needs exits")
        if kind == 11 and not (flags_of(props.get("gingerbread", "")) and props.get("gingerbread_generate_marker")
                               and int(props.get("gingerbread_max_on_board", "0")) > 0):
            raise ValueError(f"level {level}: a gingerbread target needs colours, columns and a maximum")
        if kind == 11 and any(c not in playing for c in flags_of(props["gingerbread"])):
            raise ValueError(f"level {level}: a gingerbread colour is not in play, so it could never match")
    width, height = design["width"], design["height"]
    exits = [int(c) for c in filter(None, str(props.get("collectible_collect_marker", "")).split(","))]
    for c in exits:
        if tiles[(height - 1) * width + c] not in "#LD":
            raise ValueError(f"level {level}: exit column {c} ends in a hole, so it shows no exit")


def check_collectible_falls(level, props, tiles, items, width, height):
    """A collectible that enters a column, or starts in one, falls to the bottom row or to an exit: one
    that comes to rest on a hole is freed only by a sideways swap of the collectible itself."""
    nodes = {int(k) for k in filter(None, str(props.get("collectible_collect_node_marker", "")).split(","))}

    def rests_on_hole(i, j):
        while i + 1 < height and tiles[(i + 1) * width + j] != "-":
            i += 1
        return i < height - 1 and i * width + j not in nodes

    collectible = lambda t: t[0] == "c" and t[1:].isdigit()
    if not any(map(collectible, items)) and not any(
            str(props.get(f"target_{n}", "")).startswith("5,") for n in range(1, 5)):
        return
    entries = [int(c) for c in filter(None, str(props.get("collectible_generate_marker", "")).split(","))]
    for j in entries or range(width):
        top = next((i for i in range(height) if tiles[i * width + j] != "-"), None)
        if top is not None and rests_on_hole(top, j):
            raise ValueError(f"level {level}: a collectible entering column {j} comes to rest on a hole")
    for k, t in enumerate(items):
        if collectible(t) and rests_on_hole(*divmod(k, width)):
            raise ValueError(f"level {level}: the collectible at cell {k} comes to rest on a hole")


# --------------------------------------------------------------------------------------------
# The map file
# --------------------------------------------------------------------------------------------
def write_level(number, design):
    width, height = design["width"], design["height"]
    tiles = grid(design.get("tiles") or [" ".join("#" * width)] * height, width, height, f"level {number} tiles")
    items = grid(design["items"], width, height, f"level {number} items")
    for name in LAYER_TOKENS:
        key = name.split("_")[0]
        design["_" + key] = grid(design[key], width, height, f"level {number} {key}") if key in design else \
            ["."] * (width * height)
    check_tutorial(number, design, board_of(design, items))
    check_targets(number, design, tiles, items)
    if number != 999:
        # Level 999 lays every piece out for looking at the art, collectibles wherever they fit.
        check_collectible_falls(number, design["properties"], tiles, items, width, height)

    def tile_gid(k, token):
        i, j = divmod(k, width)
        if token == "#":
            return GID["light_tile" if (i + j) % 2 == 0 else "dark_tile"]
        return GID[{"-": "none_tile", "v": "pass_through_tile", "L": "light_tile", "D": "dark_tile"}[token]]

    layers = [("tile_layer", [tile_gid(k, t) for k, t in enumerate(tiles)])]
    layer_data = {}
    for name, tokens in LAYER_TOKENS.items():
        cells = design["_" + name.split("_")[0]]
        layer_data[name] = [GID[tokens[t]] if t != "." else 0 for t in cells]
    layers.append(("waffle_layer", layer_data["waffle_layer"]))
    layers.append(("item_layer", [GID[item_name(t)] if item_name(t) else 0 for t in items]))
    for name in ("cage_layer", "grass_layer", "freeze_layer", "fence_layer"):
        layers.append((name, layer_data[name]))

    properties = dict(design["properties"])
    properties.setdefault("target_2", "")
    properties.setdefault("target_3", "")
    properties.setdefault("target_4", "")
    tiled_layers = [{"data": data, "height": height, "id": n + 1, "name": name, "opacity": 1, "type": "tilelayer",
                     "visible": True, "width": width, "x": 0, "y": 0} for n, (name, data) in enumerate(layers)]
    level = {"compressionlevel": -1, "height": height, "infinite": False, "layers": tiled_layers,
             "nextlayerid": len(layers) + 1, "nextobjectid": 1, "orientation": "orthogonal",
             "properties": [{"name": k, "type": "string", "value": str(v)} for k, v in sorted(properties.items())],
             "renderorder": "right-down", "tiledversion": "1.8.2", "tileheight": 96,
             "tilesets": [{"firstgid": 1, "source": "../tiles.tsj"}], "tilewidth": 96, "type": "map",
             "version": "1.8", "width": width}
    bundle = (number + 49) // 50 * 50
    folder = os.path.join(LEVELS_DIR, f"Level_{bundle}")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, f"{number}.json"), "w", encoding="utf-8") as f:
        json.dump(level, f, separators=(",", ":"))
        f.write("\n")


import level_designs  # noqa: E402  (the boards themselves, kept apart from the writer)
import campaign  # noqa: E402

# A table of its own: levels 1 to 30 as written stay untouched in level_designs, since the campaign
# applies their tuning to those (applying it to these again would scale their targets twice).
LEVELS = dict(level_designs.LEVELS)

LEVELS.update(campaign.levels([d for n, d in LEVELS.items() if n != 999]))
LEVELS.update({n: campaign.first_block(n, t) for n, t in campaign.tuning().items() if n < campaign.curve.FIRST})


def main(argv):
    chosen = [int(a) for a in argv] or sorted(LEVELS)
    write_tileset()
    for n in chosen:
        write_level(n, LEVELS[n])
    print(f"wrote levels {', '.join(map(str, chosen))} and the tileset under {LEVELS_DIR}")


if __name__ == "__main__":
    main(sys.argv[1:])
