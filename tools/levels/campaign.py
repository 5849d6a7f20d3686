"""Levels 31 to 400: drawn by a seeded generator from the difficulty curve (curve.py), with hand-written
designs (campaign_designs.py) for every tutorial level and each block's last level.

Each generated level picks, from its own seed, a board shape, one to three elements from those the
player has met by then, and targets for them; its moves come from an estimate of the work its targets
ask and its difficulty, and then from tuning (tuning.json, written by tune_bands.py, holds the moves,
colours and star scores measured with the simulator). Elements arrive in a fixed order, each first on
a hand-written level that shows it, and later ones are combined with earlier ones.
"""

import copy
import json
import os
import random

import curve
from campaign_designs import HAND
from level_designs import LEVELS as FIRST_BLOCK, layer as layer_rows, props

HERE = os.path.dirname(os.path.abspath(__file__))
TUNING = os.path.join(HERE, "tuning.json")

# Level from which each element is drawn by the generator. Levels 1 to 30 brought the first ones in;
# the tutorials past 30 bring in the rest: the five-moves piece (41), X breakers (61), rainbow
# targets (101), special pairs (141), thick layers (191), rock candy of one colour (301), exits inside
# the board (341) and six colours (371).
ELEMENT_FROM = {
    "colour": 31, "waffle": 31, "cage": 31, "marshmallow": 31, "chocolate": 31, "grass": 33, "rock": 35,
    "collectible": 36, "pollution": 38, "gingerbread": 44, "box": 47, "pest": 52, "specials": 32,
    "five": 42, "xbreaker": 62, "rainbow": 102, "thick": 192, "onecolour": 302, "nodeexit": 342, "six": 372,
}
# Each element's first generated levels lean on it: the level after its introduction shows it alone.
DECORATIONS = ("freeze", "fence", "five")


def tuning():
    if not os.path.exists(TUNING):
        return {}
    with open(TUNING, encoding="utf-8") as f:
        return {int(k): v for k, v in json.load(f).items()}


# --------------------------------------------------------------------------------------------
# Board shapes: tokens '#' (cell), '-' (no cell: only at the top or bottom of a column, so every cell
# is refilled from above) and 'v' (pass-through: pieces fall through it).
# --------------------------------------------------------------------------------------------
def rect(w, h):
    return [["#"] * w for _ in range(h)]


def shape_rect(rng, w, h):
    return rect(w, h)


def shape_corners(rng, w, h):
    t = rect(w, h)
    k = rng.choice((1, 2))
    for i in range(k):
        for j in range(k - i):
            for (a, b) in ((i, j), (i, w - 1 - j), (h - 1 - i, j), (h - 1 - i, w - 1 - j)):
                t[a][b] = "-"
    return t


def shape_top_notch(rng, w, h):
    t = rect(w, h)
    mid = w // 2
    for j in range(mid - 1, mid + 2):
        t[0][j] = "-"
    for j in (0, w - 1):
        t[h - 1][j] = "-"
    return t


def shape_bridge(rng, w, h):
    """A row of pass-through cells across the middle, with a few solid cells in it."""
    t = rect(w, h)
    r = rng.randint(3, h - 4)
    for j in range(w):
        t[r][j] = "v"
    for j in rng.sample(range(w), 2):
        t[r][j] = "#"
    return t


def shape_chutes(rng, w, h):
    """Pass-through stretches down two columns: the pieces of those columns fall through them."""
    t = rect(w, h)
    cols = (1, w - 2) if rng.random() < 0.5 else (w // 2 - 1, w // 2 + 1)
    top = rng.randint(2, h - 5)
    for c in cols:
        for r in range(top, top + 2):
            t[r][c] = "v"
    return t


def shape_towers(rng, w, h):
    """Two towers on a wide floor: the top rows of the middle columns are missing."""
    t = rect(w, h)
    depth = rng.randint(2, h // 2 - 1)
    for i in range(depth):
        for j in range(w // 2 - 1, w // 2 + 2 - (w % 2 == 0)):
            t[i][j] = "-"
    return t


def shape_pockets(rng, w, h):
    """Cells missing along the bottom row, every other column."""
    t = rect(w, h)
    for j in range(1, w, 2):
        t[h - 1][j] = "-"
    return t


def shape_funnel(rng, w, h):
    t = rect(w, h)
    for i in range(h // 2 - 1):
        for j in range(i + 1):
            if j < w // 2 - 1:
                t[h - 1 - i][j] = "-"
                t[h - 1 - i][w - 1 - j] = "-"
    return t


SHAPES = [shape_rect, shape_corners, shape_top_notch, shape_bridge, shape_chutes, shape_towers,
          shape_pockets, shape_funnel]


def cells_of(t):
    return [(i, j) for i, row in enumerate(t) for j, c in enumerate(row) if c == "#"]


# --------------------------------------------------------------------------------------------
# Elements: each places what it needs on the board and gives targets (type, amount[, colour]) with
# an estimate of the greedy moves they take.
# --------------------------------------------------------------------------------------------
class Draft:
    def __init__(self, n, rng, tiles, colours):
        self.n, self.rng, self.tiles = n, rng, tiles
        self.h, self.w = len(tiles), len(tiles[0])
        self.items = [["?" if c == "#" else "." for c in row] for row in tiles]
        self.layers = {k: {} for k in ("waffle", "cage", "grass", "freeze", "fence")}
        self.targets = []  # (text, estimated moves)
        self.extra = {}
        self.colours = colours  # flags, one per colour

    def free(self, avoid_rows=()):
        return [(i, j) for (i, j) in cells_of(self.tiles) if self.items[i][j] == "?" and i not in avoid_rows]

    def playing(self):
        return [k + 1 for k, f in enumerate(self.colours) if f]

    def block(self, rows, cols):
        return [(i, j) for i in rows for j in cols if 0 <= i < self.h and 0 <= j < self.w and
                self.tiles[i][j] == "#"]

    def region(self, area):
        """A rectangle of the board that holds about `area` cells, centred with some jitter."""
        rw = min(self.w - 2, max(3, round(area ** 0.5 * 1.2)))
        rh = min(self.h - 2, max(2, (area + rw - 1) // rw))
        i0 = self.rng.randint(1, max(1, self.h - rh - 1))
        j0 = (self.w - rw) // 2 + self.rng.choice((-1, 0, 0, 1))
        j0 = min(max(j0, 0), self.w - rw)
        return self.block(range(i0, i0 + rh), range(j0, j0 + rw))

    def target(self, text, moves):
        self.targets.append((text, moves))


def thick(n):
    return n >= ELEMENT_FROM["thick"]


def el_colour(d, k):
    cols = d.rng.sample(d.playing(), 2 if k > 0.4 else 1)
    for c in cols:
        amount = d.rng.randint(18, 30) + int(20 * k)
        d.target(f"2,{amount},{c}", amount / (6.0 / len(d.playing())) * len(cols) ** 0.3)


def el_waffle(d, k):
    area = d.rng.randint(14, 22) + int(14 * k)
    cells = d.region(area)
    top = 3 if thick(d.n) and d.rng.random() < 0.4 else 2 if d.rng.random() < 0.3 + 0.4 * k else 1
    total = 0
    for (i, j) in cells:
        stage = top if (i + j) % 2 == 0 or top == 1 else max(1, top - 1)
        d.layers["waffle"][(i, j)] = str(stage)
        total += stage
    d.target(f"4,{total}", total / 2.2)


def el_cage(d, k):
    cells = [c for c in d.free() if (c[0] + c[1]) % 2 == 0 and 1 <= c[0] < d.h - 1]
    count = min(len(cells), d.rng.randint(8, 12) + int(8 * k))
    chosen = d.rng.sample(cells, count)
    for c in chosen:
        d.layers["cage"][c] = "C"
    d.target(f"9,{count}", count / 1.5)


def el_marshmallow(d, k):
    rows = sorted(d.rng.sample(range(1, d.h - 1), 2))
    placed = 0
    for r in rows:
        for j in range(d.w):
            if d.tiles[r][j] == "#" and d.items[r][j] == "?" and (j + r) % 3 != 0:
                d.items[r][j] = "M"
                placed += 1
    amount = placed + d.rng.randint(0, 6)
    d.extra["marshmallow_more_than_target"] = "0"
    d.target(f"3,{amount}", amount / 1.6)


def el_chocolate(d, k):
    cells = d.region(d.rng.randint(6, 10) + int(6 * k))
    cells = [c for c in cells if d.items[c[0]][c[1]] == "?"]
    deep = 3 if thick(d.n) else 2
    total = 0
    for (i, j) in cells:
        layers = 1 + ((i * 7 + j * 3 + d.n) % deep) if d.rng.random() < 0.3 + 0.5 * k else 1
        d.items[i][j] = f"C{layers}"
        total += layers
    d.target(f"12,{total}", total / 1.3)


def el_rock(d, k):
    free = [c for c in d.free() if c[0] >= 2]
    count = min(len(free), d.rng.randint(6, 9) + int(5 * k))
    chosen = []
    for c in d.rng.sample(free, len(free)):
        if all(abs(c[0] - o[0]) + abs(c[1] - o[1]) > 1 for o in chosen):
            chosen.append(c)
        if len(chosen) == count:
            break
    # From level 301 the candies may all be of one colour in play: only lines of that colour break them.
    token = "K" + "bgopry"[d.rng.choice(d.playing()) - 1] if d.n >= ELEMENT_FROM["onecolour"] and \
        d.rng.random() < 0.5 else "K?"
    for (i, j) in chosen:
        d.items[i][j] = token
    d.target(f"13,{len(chosen)}", len(chosen) / 0.9)


def el_grass(d, k):
    free = d.free()
    seeds = d.rng.sample(free, d.rng.randint(2, 4))
    for c in seeds:
        d.layers["grass"][c] = "g"
    room = len(cells_of(d.tiles)) - len(seeds)
    amount = min(room, int(room * (0.45 + 0.3 * k)))
    d.target(f"14,{amount}", amount / 2.6)


def el_pollution(d, k):
    corner = d.rng.choice(("bottom", "top-sides", "middle"))
    free = d.free()
    if corner == "bottom":
        spots = [c for c in free if c[0] >= d.h - 2 and (c[1] < 2 or c[1] >= d.w - 2)]
    elif corner == "top-sides":
        spots = [c for c in free if 2 <= c[0] <= 3 and (c[1] == 0 or c[1] == d.w - 1)]
    else:
        spots = [c for c in free if abs(c[0] - d.h // 2) <= 0 and abs(c[1] - d.w // 2) <= 1]
    spots = spots[:8] or d.rng.sample(free, 3)
    for (i, j) in spots:
        d.items[i][j] = "~"
    amount = len(spots) + d.rng.randint(0, 3)
    d.target(f"15,{amount}", amount / 0.7)


def exit_columns(d):
    return [j for j in range(d.w) if d.tiles[d.h - 1][j] == "#"]


def unbroken(d, j):
    """Whether column j runs without a missing cell from its top cell to the bottom row: a piece that
    enters it can fall all the way, while one that enters above a gap stands on it until swapped out."""
    run = "".join(d.tiles[i][j] for i in range(d.h)).lstrip("-")
    return bool(run) and "-" not in run


def el_collectible(d, k):
    """Collectibles enter by columns that fall unbroken to the bottom row and leave there, or by any
    bottom cell a slide can bring them to; from level 341 also by the lowest cells of columns that stop
    short (exits inside the board)."""
    bottoms = exit_columns(d)
    cols = [j for j in bottoms if unbroken(d, j)]
    if len(cols) > 4 and d.rng.random() < 0.5:
        cols = cols[len(cols) // 2 - 2:len(cols) // 2 + 2]
    exits = sorted(set(cols) | {j for j in bottoms if not unbroken(d, j)})
    d.extra["collectible_collect_marker"] = ",".join(map(str, exits))
    d.extra["collectible_generate_marker"] = ",".join(map(str, cols))
    if d.n >= ELEMENT_FROM["nodeexit"]:
        ledges = []
        for j in range(d.w):
            held = [i for i in range(d.h) if d.tiles[i][j] == "#"]
            if held and held[-1] < d.h - 1 and all(d.tiles[i][j] == "-" for i in range(held[-1] + 1, d.h)):
                ledges.append(held[-1] * d.w + j)
        if ledges:
            d.extra["collectible_collect_node_marker"] = ",".join(map(str, ledges))
            cols = cols + [c % d.w for c in ledges]
            # Empty enters by every column: only when none of them stands on a gap.
            d.extra["collectible_generate_marker"] = "" if all(unbroken(d, j) or j in cols for j in range(d.w)) \
                else ",".join(map(str, sorted(cols)))
    kinds = d.rng.sample(range(1, 8), 1 if k < 0.5 else 2)
    d.extra["collectible_max_on_board"] = str(len(kinds) + (1 if k > 0.6 else 0))
    for number in kinds:
        amount = d.rng.randint(1, 2) + int(2 * k)
        d.target(f"5,{amount},{number}", amount * 5.5)
        spot = d.rng.choice([c for c in d.free() if c[0] <= 2 and c[1] in cols])
        d.items[spot[0]][spot[1]] = f"c{number}"


def el_gingerbread(d, k):
    playing = d.playing()
    flags = ["1" if c in playing else "0" for c in range(1, 7)]
    d.extra["gingerbread"] = ",".join(flags)
    d.extra["gingerbread_weight"] = "1,1,1,1,1,1"
    d.extra["gingerbread_max_on_board"] = "2" if k < 0.6 else "3"
    cols = [j for j in range(d.w) if d.tiles[d.h - 1][j] == "#"]
    d.extra["gingerbread_generate_marker"] = ",".join(map(str, sorted(d.rng.sample(cols, min(len(cols), 3)))))
    amount = d.rng.randint(3, 5) + int(3 * k)
    d.target(f"11,{amount}", amount * 3.5)


def el_box(d, k):
    free = [c for c in d.free() if 2 <= c[0] <= d.h - 3]
    boxes = d.rng.sample(free, 2 if k < 0.5 else 3)
    for (i, j) in boxes:
        d.items[i][j] = "m3"
    colour = d.rng.choice(d.playing())
    d.extra["box_cookies"] = ",".join("1" if c == colour else "0" for c in range(1, 7))
    amount = d.rng.randint(25, 35) + int(15 * k)
    d.target(f"2,{amount},{colour}", amount / (7.0 / len(d.playing())))


def el_pest(d, k):
    spot = d.rng.choice([c for c in d.free() if c[0] <= 2])
    d.items[spot[0]][spot[1]] = "P"
    d.extra["max_pest"] = "2" if k < 0.6 else "3"
    cells = d.region(d.rng.randint(12, 18))
    for c in cells:
        d.layers["waffle"][c] = "1"
    d.target(f"4,{len(cells)}", len(cells) / 1.6)


def el_specials(d, k):
    kinds = [(6, 3.0), (7, 4.5)]
    if d.n >= ELEMENT_FROM["xbreaker"]:
        kinds.append((8, 5.5))
    if d.n >= ELEMENT_FROM["rainbow"]:
        kinds.append((10, 8.0))
    for kind, cost in d.rng.sample(kinds, 2 if k > 0.3 else 1):
        amount = d.rng.randint(2, 4) + int(2 * k)
        if kind == 10:
            amount = max(1, amount // 2)
        d.target(f"{kind},{amount}", amount * cost)


ELEMENTS = {"colour": el_colour, "waffle": el_waffle, "cage": el_cage, "marshmallow": el_marshmallow,
            "chocolate": el_chocolate, "rock": el_rock, "grass": el_grass, "pollution": el_pollution,
            "collectible": el_collectible, "gingerbread": el_gingerbread, "box": el_box, "pest": el_pest,
            "specials": el_specials}
# Elements that do not mix well on one board (pests eat what the others need; two spawners fight
# over the refill).
CLASH = [{"collectible", "gingerbread"}, {"pest", "collectible"}, {"grass", "pest"}, {"box", "colour"},
         {"pollution", "pest"}, {"marshmallow", "chocolate"}, {"pest", "waffle"}]


def decorate(d, k):
    """Ice over some cookies, fences along a row, a five-moves piece: the small extra trouble."""
    if d.rng.random() < 0.25 + 0.4 * k:
        stage = "3" if thick(d.n) and d.rng.random() < 0.3 else "2" if d.rng.random() < 0.3 else "1"
        for c in d.rng.sample([c for c in d.free() if c[0] <= 2], 4):
            d.layers["freeze"][c] = stage
    if d.rng.random() < 0.2 + 0.3 * k:
        r = d.rng.randint(3, d.h - 3)
        for j in range(0, d.w, 2):
            if d.tiles[r][j] == "#" and d.tiles[r - 1][j] == "#":
                d.layers["fence"][(r, j)] = "^"
    if d.n >= ELEMENT_FROM["five"] and d.rng.random() < 0.25:
        spot = d.rng.choice([c for c in d.free() if 1 <= c[0] <= d.h - 2])
        d.items[spot[0]][spot[1]] = "+5"


def pick_elements(n, rng):
    known = [e for e, first in ELEMENT_FROM.items() if first <= n and e in ELEMENTS]
    # The newest element leads its first ten levels.
    newest = max((e for e in known), key=lambda e: ELEMENT_FROM[e])
    if n - ELEMENT_FROM[newest] < 10 and rng.random() < 0.6:
        lead = newest
    else:
        lead = rng.choice(known)
    block = (n - 1) // 30
    count = 1 + (rng.random() < 0.35 + 0.05 * block) + (block >= 7 and rng.random() < 0.25)
    chosen = [lead]
    for e in rng.sample(known, len(known)):
        if len(chosen) >= count:
            break
        if e in chosen or any({e, c} <= pair for pair in CLASH for c in chosen):
            continue
        chosen.append(e)
    return chosen


def colour_flags(rng, count):
    flags = [0] * 6
    for k in rng.sample(range(6), count):
        flags[k] = 1
    return flags


# Each block's last level, written by hand: its board shape and the elements it combines.
BLOCK_ENDS = {
    60: ("chutes", ["chocolate", "cage"]), 90: ("bridge", ["collectible", "waffle"]),
    120: ("corners", ["rock", "grass"]), 150: ("chutes", ["gingerbread", "cage"]),
    180: ("funnel", ["pollution", "chocolate"]), 210: ("pockets", ["box", "waffle"]),
    240: ("top_notch", ["marshmallow", "specials"]), 270: ("rect", ["pest", "specials"]),
    300: ("towers", ["grass", "rock"]), 330: ("bridge", ["rock", "chocolate"]),
    360: ("corners", ["collectible", "pollution"]), 390: ("funnel", ["gingerbread", "waffle", "rock"]),
    400: ("rect", ["colour", "specials", "chocolate"]),
}
SHAPE_NAMES = {f.__name__[len("shape_"):]: f for f in SHAPES}
# Generated levels whose drawn shape fights their elements, given another by hand: on 266's bottom
# pockets its collectibles stood in columns without an exit, where only a sideways swap of the
# collectible itself freed them; under 169's and 296's towers their chocolate walled in cells that
# nothing refills, and the board ran out of moves within a few.
RESHAPED = {169: "corners", 266: "rect", 296: "corners"}


def generate(n, tuned, salt=0):
    rng = random.Random(n * 7919 + salt * 104729)
    d_value = curve.difficulty(n)
    k = min(1.0, max(0.0, (d_value - 0.1) / 0.7))
    elements = BLOCK_ENDS[n][1] if n in BLOCK_ENDS else pick_elements(n, rng)
    w = rng.choice((7, 8, 8, 9, 9, 9))
    h = rng.choice((8, 9, 9, 10)) if w < 9 else rng.choice((8, 9, 9))
    shape = SHAPE_NAMES[BLOCK_ENDS[n][0]] if n in BLOCK_ENDS else rng.choice(SHAPES)
    # The draw is made all the same, so the rest of the level stays as drawn.
    shape = SHAPE_NAMES[RESHAPED[n]] if n in RESHAPED else shape
    tiles = shape(rng, w, h)
    ncol = 6 if n >= ELEMENT_FROM["six"] and rng.random() < 0.3 else 5 if rng.random() < 0.25 + 0.5 * k else 4
    # Tuning may change the number of colours; their own seed keeps the rest of the board as it was.
    ncol = tuned.get("colours") or ncol
    d = Draft(n, rng, tiles, colour_flags(random.Random(n * 31 + ncol), ncol))
    for e in elements:
        ELEMENTS[e](d, k)
    decorate(d, k)
    if not d.targets:
        el_colour(d, k)
    # Moves: the heaviest target's estimate and part of the others', with slack that shrinks as the
    # difficulty rises.
    costs = sorted((m for _, m in d.targets), reverse=True)
    work = (costs[0] + 0.45 * sum(costs[1:])) if costs else 14
    moves = tuned.get("moves") or int(min(40, max(12, round(work * (1.55 - 0.7 * k) + 4))))
    targets = [scaled(t, tuned.get("scale", 1.0)) for t, _ in d.targets][:4]
    stars = tuned.get("stars") or (60 * moves, 120 * moves, 180 * moves)
    return dict(
        width=w, height=h, elements=elements, salt=salt,
        tiles=[" ".join(r) for r in tiles],
        items=[" ".join(r) for r in d.items],
        **{key: layer_rows(w, h, marks) for key, marks in d.layers.items() if marks},
        properties=props(",".join(map(str, d.colours)), moves, stars, *targets, **d.extra),
    )


def signature(design):
    """What a player sees of a level at a glance: its shape, where pieces and layers stand (not their
    kinds or stages) and its target kinds. Two levels with one signature are near-copies."""
    def footprint(rows):
        return tuple("".join("." if t == "." else "x" for t in r.split()) for r in rows)
    targets = [str(design["properties"].get(f"target_{k}", "")) for k in range(1, 5)]
    return (tuple(design.get("tiles", [])), footprint(design["items"]),
            tuple(footprint(design.get(k, [])) for k in ("waffle", "cage", "grass", "freeze", "fence")),
            tuple(sorted(t.split(",")[0] for t in targets if t)))


def scaled(target, scale):
    """A target with its amount scaled by tuning: any kind may ask for less; only the kinds the refill
    keeps supplying (cookies, specials) may ask for more, since the board holds only so many layers."""
    parts = target.split(",")
    kind, amount = int(parts[0]), int(parts[1])
    if scale < 1 or kind in (2, 6, 7, 8, 10):
        parts[1] = str(max(1, round(amount * scale)))
    return ",".join(parts)


def first_block(n, tuned):
    """Levels 1 to 30 as level_designs.py draws them, with the moves, target amounts and star scores of
    tuning: their boards, colours and tutorials stay as written."""
    design = copy.deepcopy(FIRST_BLOCK[n])
    p = design["properties"]
    for k in range(1, 5):
        if p.get(f"target_{k}"):
            p[f"target_{k}"] = scaled(p[f"target_{k}"], tuned.get("scale", 1.0))
    p["moves"] = tuned.get("moves", p["moves"])
    p["score_1_star"], p["score_2_star"], p["score_3_star"] = tuned.get(
        "stars", (p["score_1_star"], p["score_2_star"], p["score_3_star"]))
    return design


def fixed_board(n):
    """Levels whose tuning keeps their colours."""
    return n < curve.FIRST or n in HAND


def levels_one(n, tuned, salt=0):
    if n < curve.FIRST:
        return first_block(n, tuned)
    return HAND[n](tuned) if n in HAND else generate(n, tuned, salt)


def levels(earlier=()):
    """Levels 31 to 400; a generated level that would repeat an earlier one is drawn again."""
    table = tuning()
    seen = {signature(d) for d in earlier}
    out = {}
    for n in range(curve.FIRST, curve.LAST + 1):
        salt = table.get(n, {}).get("salt", 0)
        design = levels_one(n, table.get(n, {}), salt)
        while signature(design) in seen and n not in HAND:
            salt += 1
            design = levels_one(n, table.get(n, {}), salt)
        seen.add(signature(design))
        out[n] = design
    return out
