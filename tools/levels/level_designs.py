"""The shipped boards; make_levels.py writes them. Tokens are explained there."""

R = "?"


def rows(*lines):
    return list(lines)


def full(width, height, token="?"):
    return [" ".join([token] * width)] * height


def props(cookies, moves, stars, *targets, **extra):
    p = {"cookies": cookies, "cookies_weight": "1,1,1,1,1,1", "moves": moves,
         "score_1_star": stars[0], "score_2_star": stars[1], "score_3_star": stars[2]}
    for n, t in enumerate(targets, start=1):
        p[f"target_{n}"] = t
    p.update(extra)
    return p


LEVELS = {}

# Level 1: first swap. Tutorial step 2 drags the red cookie of cell 10 down into cell 17, lining up
# three reds in row 2; then twelve reds in twenty moves on four colours.
LEVELS[1] = dict(
    width=7, height=7, tutorial=[(10, 17)],
    items=rows("? ? ? ? ? ? ?",
               "? ? ? r ? ? ?",
               "? r r b ? ? ?",
               "? ? ? ? ? ? ?",
               "? ? ? ? ? ? ?",
               "? ? ? ? ? ? ?",
               "? ? ? ? ? ? ?"),
    properties=props("1,1,0,0,1,1", 20, (3300, 7100, 18300), "2,12,5"),
)

# Level 2: vertical and horizontal lines, two colour targets. Step 1 drops the green of cell 1 into
# cell 8 (a green column), step 2 the blue of cell 9 into cell 16 (a blue row); the pieces around
# step 2's cells are fixed so step 1's fall cannot spoil it.
LEVELS[2] = dict(
    width=7, height=8, tutorial=[(1, 8), (9, 16)],
    items=rows("? g ? ? ? ? ?",
               "p y b g ? ? ?",
               "y g p b b ? ?",
               "b g g ? ? ? ?",
               "? ? ? ? ? ? ?",
               "? ? ? ? ? ? ?",
               "? ? ? ? ? ? ?",
               "? ? ? ? ? ? ?"),
    properties=props("1,1,0,1,0,1", 20, (3200, 9500, 38500), "2,10,2", "2,10,6"),
)

# Level 3: specials. Step 1 (cell 2 down into 10) lines up four reds and leaves a column breaker;
# step 2 (cell 19 down into 27) makes an L of oranges, a bomb breaker. Targets: fire three row or
# column breakers and two bombs.
LEVELS[3] = dict(
    width=8, height=8, tutorial=[(2, 10), (19, 27)],
    items=rows("o b r b ? ? ? ?",
               "r r p r b ? ? ?",
               "? ? b o p ? ? ?",
               "? o o p ? ? ? ?",
               "? ? ? o ? ? ? ?",
               "? ? ? o ? ? ? ?",
               "? ? ? ? ? ? ? ?",
               "? ? ? ? ? ? ? ?"),
    properties=props("1,0,1,1,1,0", 25, (8600, 27900, 93500), "6,3", "7,2"),
)

# Level 4: waffles. Twenty waffles in the middle; step 1 (cells 23/24) and step 2 (cells 41/42) are
# sideways swaps that clear lines over them.
LEVELS[4] = dict(
    width=9, height=8, tutorial=[(23, 24), (41, 42)],
    items=rows("? ? ? ? ? ? o ? ?",
               "? ? ? ? ? ? o ? ?",
               "? ? ? ? ? o b ? ?",
               "? ? ? ? ? ? b ? ?",
               "? ? ? ? ? g y g g",
               "? ? ? ? ? ? o ? ?",
               "? ? ? ? ? ? ? ? ?",
               "? ? ? ? ? ? ? ? ?"),
    waffle=rows(". . . . . . . . .",
                ". . . . . . . . .",
                ". . . 1 1 1 1 1 .",
                ". . . 1 1 1 1 1 .",
                ". . . 1 1 1 1 1 .",
                ". . . 1 1 1 1 1 .",
                ". . . . . . . . .",
                ". . . . . . . . ."),
    properties=props("1,1,1,0,0,1", 26, (6300, 32500, 138300), "4,20"),
)

# Level 5: cages. A caged piece cannot be moved but still matches; step 1 slides the red of cell 21
# right into cell 22, next to two caged reds.
LEVELS[5] = dict(
    width=8, height=8, tutorial=[(21, 22)],
    items=rows("? ? ? ? ? ? ? ?",
               "? ? ? ? ? ? ? ?",
               "? ? ? ? ? r g ?",
               "? ? ? ? ? ? r ?",
               "? ? ? ? ? ? r ?",
               "? ? ? ? ? ? ? ?",
               "? ? ? ? ? ? ? ?",
               "? ? ? ? ? ? ? ?"),
    cage=rows(". . . . . . . .",
              ". . . . . . . .",
              ". . . . . . . .",
              ". C C . . C C .",
              ". C C . . C C .",
              ". . . . . . . .",
              ". . . C C . . .",
              ". . . . . . . ."),
    properties=props("1,1,0,1,1,0", 22, (6000, 20200, 33300), "9,10"),
)

# Level 6: an octagon of five colours; two colour targets pull the player across the board.
OCTAGON = rows("- - # # # # # - -",
               "- # # # # # # # -",
               "# # # # # # # # #",
               "# # # # # # # # #",
               "# # # # # # # # #",
               "# # # # # # # # #",
               "# # # # # # # # #",
               "- # # # # # # # -",
               "- - # # # # # - -")
LEVELS[6] = dict(
    width=9, height=9, tiles=OCTAGON,
    items=[" ".join("." if t == "-" else "?" for t in row.split()) for row in OCTAGON],
    properties=props("1,1,1,1,0,1", 24, (4300, 10000, 13000), "2,25,3", "2,25,4"),
)

# Level 7: marshmallows. Ten block two rows; clearing next to them removes them, and the refill
# brings more while the target still wants them.
LEVELS[7] = dict(
    width=8, height=9,
    items=rows("? ? ? ? ? ? ? ?",
               "? ? ? ? ? ? ? ?",
               "? ? ? ? ? ? ? ?",
               "? ? ? ? ? ? ? ?",
               "M M M ? ? M M M",
               "? ? ? ? ? ? ? ?",
               "? ? M M M M ? ?",
               "? ? ? ? ? ? ? ?",
               "? ? ? ? ? ? ? ?"),
    properties=props("1,1,1,0,1,1", 24, (5500, 10900, 16100), "3,12", "2,15,5", marshmallow_more_than_target="0"),
)

# Level 8: chocolate. A bar of single and double chocolate in the middle: twelve layers to break.
LEVELS[8] = dict(
    width=9, height=8,
    items=rows("? ? ? ? ? ? ? ? ?",
               "? ? ? ? ? ? ? ? ?",
               "? ? ? ? ? ? ? ? ?",
               "? ? C1 C1 C2 C1 C1 ? ?",
               "? ? ? ? C2 ? ? ? ?",
               "? ? ? C1 C2 C1 ? ? ?",
               "? ? ? ? ? ? ? ? ?",
               "? ? ? ? ? ? ? ? ?"),
    properties=props("1,1,1,1,1,0", 26, (2800, 9600, 13100), "12,12", "2,20,1"),
)

# Level 9: a row of holes. Pieces fall through the pass-through row into a lower tray of double
# waffles; a few frozen cookies wait in the upper tray.
LEVELS[9] = dict(
    width=8, height=9,
    tiles=rows("# # # # # # # #",
               "# # # # # # # #",
               "# # # # # # # #",
               "# # # # # # # #",
               "v v v v v v v v",
               "# # # # # # # #",
               "# # # # # # # #",
               "# # # # # # # #",
               "# # # # # # # #"),
    items=rows("? ? ? ? ? ? ? ?",
               "? ? ? ? ? ? ? ?",
               "? ? ? ? ? ? ? ?",
               "? ? ? ? ? ? ? ?",
               ". . . . . . . .",
               "? ? ? ? ? ? ? ?",
               "? ? ? ? ? ? ? ?",
               "? ? ? ? ? ? ? ?",
               "? ? ? ? ? ? ? ?"),
    waffle=rows(". . . . . . . .",
                ". . . . . . . .",
                ". . . . . . . .",
                ". . . . . . . .",
                ". . . . . . . .",
                ". . 2 2 2 2 . .",
                ". . 2 2 2 2 . .",
                ". . 2 2 2 2 . .",
                ". . 2 2 2 2 . ."),
    freeze=rows(". . . . . . . .",
                ". 1 . . . . 1 .",
                ". . . . . . . .",
                ". . . 1 1 . . .",
                ". . . . . . . .",
                ". . . . . . . .",
                ". . . . . . . .",
                ". . . . . . . .",
                ". . . . . . . ."),
    properties=props("0,1,1,1,0,1", 28, (9700, 20000, 28900), "4,32"),
)

# Level 10: cages above, waffles below, and two fences that stop swaps across row 5.
TEN = rows("- # # # # # # # -",
           "# # # # # # # # #",
           "# # # # # # # # #",
           "# # # # # # # # #",
           "# # # # # # # # #",
           "# # # # # # # # #",
           "# # # # # # # # #",
           "# # # # # # # # #",
           "# # # # # # # # #")
LEVELS[10] = dict(
    width=9, height=9, tiles=TEN,
    items=[" ".join("." if t == "-" else "?" for t in row.split()) for row in TEN],
    cage=rows(". . . . . . . . .",
              ". . . . . . . . .",
              ". C . C . C . C .",
              ". . . . . . . . .",
              ". C . C . C . C .",
              ". . . . . . . . .",
              ". . . . . . . . .",
              ". . . . . . . . .",
              ". . . . . . . . ."),
    waffle=rows(". . . . . . . . .",
                ". . . . . . . . .",
                ". . . . . . . . .",
                ". . . . . . . . .",
                ". . . . . . . . .",
                ". . . . . . . . .",
                "1 1 1 1 1 1 1 1 1",
                "1 1 1 1 1 1 1 1 1",
                ". . . . . . . . ."),
    fence=rows(". . . . . . . . .",
               ". . . . . . . . .",
               ". . . . . . . . .",
               ". . . . . . . . .",
               ". . . . . . . . .",
               ". . ^ . . . ^ . .",
               ". . . . . . . . .",
               ". . . . . . . . .",
               ". . . . . . . . ."),
    properties=props("1,1,1,1,0,1", 30, (8000, 17900, 27500), "9,8", "4,18"),
)


def debug_level():
    """Level 999: every kind of piece and every layer on one board, for looking at the art."""
    width, height = 9, 11
    colours = "bgopry"
    # Coloured pieces in colour order, variant by variant: neighbours across and down always differ.
    coloured = [c + v for v in ("", "|", "-", "*", "x") for c in colours] + ["G" + c for c in colours]
    others = (["@", "M", "G?"] + [f"C{n}" for n in range(1, 7)] + ["K?"] + ["K" + c for c in colours] +
              [f"c{n}" for n in range(1, 21)] + ["P", "~", "m1", "m2", "m3", "+5", "?"])
    cells = coloured + others
    tiles = ["#"] * (width * height)
    for k in (9 * 10 + 0, 9 * 10 + 8):
        tiles[k] = "-"
    for k in (9 * 9 + 4, 9 * 10 + 4):
        tiles[k] = "v"
    items = []
    it = iter(cells)
    for k in range(width * height):
        items.append("." if tiles[k] != "#" else next(it, "?"))

    def layer(marks):
        grid = ["."] * (width * height)
        for k, t in marks.items():
            grid[k] = t
        return [" ".join(grid[i * width:(i + 1) * width]) for i in range(height)]

    def grid_rows(tokens):
        return [" ".join(tokens[i * width:(i + 1) * width]) for i in range(height)]

    return dict(
        width=width, height=height, tiles=grid_rows(tiles), items=grid_rows(items),
        freeze=layer({0: "1", 1: "2", 2: "3"}),
        cage=layer({9: "C", 10: "C"}),
        fence=layer({18: "^", 19: "v", 20: "<", 21: ">"}),
        waffle=layer({36: "1", 37: "2", 38: "3"}),
        grass=layer({45: "g", 46: "g"}),
        properties=props("1,1,1,1,1,1", 50, (2000, 5000, 8000), "5,2,1", "2,10,1", "4,6", "9,2",
                         box_cookies="1,1,1,1,1,1", gingerbread="1,1,1,1,1,1", gingerbread_weight="1,1,1,1,1,1",
                         gingerbread_max_on_board="2", gingerbread_generate_marker="1,3,5,7", max_pest="2",
                         collectible_collect_marker="1,7", collectible_collect_node_marker="85",
                         collectible_generate_marker="", collectible_max_on_board="3",
                         marshmallow_more_than_target="0"),
    )


LEVELS[999] = debug_level()


# --------------------------------------------------------------------------------------------
# Levels 11 to 30: every board element in turn, the booster tutorials on 12, 14, 15, 18 and 25,
# with breathers (21, 26, 29) between the harder boards. Star scores come from tune.py.
# --------------------------------------------------------------------------------------------

def layer(width, height, marks):
    """A layer grid from {(row, column): token}; every other cell is '.'."""
    cells = [["."] * width for _ in range(height)]
    for (i, j), t in marks.items():
        cells[i][j] = t
    return [" ".join(r) for r in cells]


def items_for(tiles, fixed=None):
    """Random pieces on every cell that can hold one, with some cells fixed."""
    out = [["." if t in "-v" else "?" for t in row.split()] for row in tiles]
    for (i, j), t in (fixed or {}).items():
        out[i][j] = t
    return [" ".join(r) for r in out]


# Level 11: grass. A mint mat in the middle; every line that touches grass spreads it over the
# other cells of the line. Thirty new grass cells in twenty-two moves.
LEVELS[11] = dict(
    width=8, height=8,
    items=full(8, 8),
    grass=layer(8, 8, {(3, 3): "g", (3, 4): "g", (4, 3): "g", (4, 4): "g"}),
    properties=props("1,1,1,0,1,0", 18, (7700, 18900, 38000), "14,50"),
)

# Level 12: the single breaker. Three marshmallows sit in pockets under the bottom row, each
# reachable only from the cell above it; the breaker takes one at a touch.
TWELVE = rows("# # # # # # #",
              "# # # # # # #",
              "# # # # # # #",
              "# # # # # # #",
              "# # # # # # #",
              "# # # # # # #",
              "# # # # # # #",
              "# - - # - - #")
LEVELS[12] = dict(
    width=7, height=8, tiles=TWELVE,
    items=items_for(TWELVE, {(7, 0): "M", (7, 3): "M", (7, 6): "M"}),
    properties=props("1,1,0,1,1,0", 16, (3700, 12200, 26000), "3,3", "2,14,5", marshmallow_more_than_target="0"),
)

# Level 13: chocolate. A slab in the lower middle, two squares of it thick; the tutorial shows that
# a line beside chocolate melts one layer.
LEVELS[13] = dict(
    width=8, height=8,
    items=rows("? ? ? ? ? ? ? ?",
               "? ? ? ? ? ? ? ?",
               "? ? ? ? ? ? ? ?",
               "? ? ? ? ? ? ? ?",
               "? ? C1 C1 C1 C1 ? ?",
               "? ? C1 C2 C2 C1 ? ?",
               "? ? ? ? ? ? ? ?",
               "? ? ? ? ? ? ? ?"),
    properties=props("1,0,1,1,0,1", 16, (5900, 21200, 35300), "12,10", "2,25,3"),
)

# Level 14: the row breaker. A floor of nine marshmallows along the bottom row: one row breaker
# clears it all.
LEVELS[14] = dict(
    width=9, height=8,
    items=rows(*full(9, 7), "M M M M M M M M M"),
    properties=props("1,1,1,0,0,1", 16, (5300, 33400, 98700), "3,9", "2,12,2", marshmallow_more_than_target="0"),
)

# Level 15: rock candy and the column breaker. A pillar of rock candy stands in the middle column;
# only a line of its own colour beside it, or a blast, breaks a piece, and one column breaker takes
# the pillar whole.
LEVELS[15] = dict(
    width=9, height=9,
    items=rows(*full(9, 2), *["? ? ? ? K? ? ? ? ?"] * 7),
    properties=props("1,1,1,1,0,0", 18, (10100, 44600, 172100), "13,7", "2,15,4"),
)

# Level 16: collectibles. Cherries (collectible 1) must be brought down to the bottom row, every
# cell of which is an exit; two are on the board and one more drops in once one is out.
LEVELS[16] = dict(
    width=8, height=9,
    items=rows("? ? ? ? ? ? ? ?",
               "? ? c1 ? ? ? ? ?",
               "? ? ? ? ? c1 ? ?",
               *full(8, 6)),
    properties=props("1,1,0,1,0,1", 22, (11300, 49300, 126300), "5,3,1", "2,24,4",
                     collectible_collect_marker="0,1,2,3,4,5,6,7", collectible_generate_marker="",
                     collectible_max_on_board="2"),
)

# Level 17: cages behind fences. Twelve caged pieces in three blocks; a line of fences across
# row 5 stops swaps between the halves. Four colours, and moves to spare: a bot that does not aim
# at the cages wins two games in three.
LEVELS[17] = dict(
    width=9, height=9,
    items=full(9, 9),
    cage=rows(". . . . . . . . .",
              ". . . . . . . . .",
              ". C C . . . C C .",
              ". C C . . . C C .",
              ". . . . . . . . .",
              ". . . . . . . . .",
              ". . . C C . . . .",
              ". . . C C . . . .",
              ". . . . . . . . ."),
    fence=layer(9, 9, {(5, 0): "^", (5, 2): "^", (5, 4): "^", (5, 6): "^", (5, 8): "^"}),
    properties=props("1,1,1,1,0,1", 28, (5500, 14000, 21600), "9,12"),
)

# Level 18: the rainbow breaker. Forty-five blue macarons on a plain board: the breaker on a blue
# cookie clears every blue at once.
LEVELS[18] = dict(
    width=8, height=8,
    items=full(8, 8),
    properties=props("1,1,1,0,0,1", 18, (7900, 21000, 48800), "2,50,1"),
)

# Level 19: pollution. Two patches in the bottom corners creep one piece per move unless a move
# clears some; lines beside them clear them.
LEVELS[19] = dict(
    width=8, height=9,
    items=rows(*full(8, 7),
               "~ ~ ? ? ? ? ~ ~",
               "~ ~ ? ? ? ? ~ ~"),
    properties=props("1,1,1,0,1,0", 18, (6400, 33200, 90800), "15,8", "2,20,5"),
)

# Level 20: gingerbread. One stands in the bottom row; more are baked in columns 2 and 5 (two at a
# time at most). They climb one cell a move; lining them up with their colour catches them.
LEVELS[20] = dict(
    width=8, height=9,
    items=rows(*full(8, 8), "? ? G? ? ? ? ? ?"),
    properties=props("1,0,1,1,0,1", 22, (3700, 37700, 80700), "11,4", "2,12,6",
                     gingerbread="1,0,1,1,0,1", gingerbread_weight="1,1,1,1,1,1",
                     gingerbread_max_on_board="2", gingerbread_generate_marker="2,5"),
)

# Level 21 (a breather): a funnel of holes in the middle, single waffles under the lower rows.
TWENTY_ONE = rows("# # # # # # # # #",
                  "# # # # # # # # #",
                  "# # # # # # # # #",
                  "# # # # v # # # #",
                  "# # # v v v # # #",
                  "# # # # v # # # #",
                  "# # # # # # # # #",
                  "# # # # # # # # #",
                  "# # # # # # # # #")
LEVELS[21] = dict(
    width=9, height=9, tiles=TWENTY_ONE,
    items=items_for(TWENTY_ONE),
    waffle=rows(*[". . . . . . . . ."] * 6, *[". 1 1 1 1 1 1 1 ."] * 3),
    properties=props("1,1,0,1,0,1", 26, (9400, 30900, 94100), "4,21"),
)

# Level 22: magic boxes. A box opened by a third hit throws four strawberry cookies onto the
# board; the targets want strawberries and mints. Five colours.
LEVELS[22] = dict(
    width=9, height=9,
    items=items_for([" ".join("#" * 9)] * 9, {(3, 2): "m3", (3, 6): "m3", (6, 4): "m3"}),
    properties=props("1,1,1,0,1,1", 24, (3400, 9100, 12800), "2,35,5", "2,20,2", box_cookies="0,0,0,0,1,0"),
)

# Level 23: grass across a row of holes. Lines never cross the holes, so each half is grassed from
# its own seeds: two top corners and the middle of the bottom row. Five colours.
TWENTY_THREE = rows("# # # # # # # # #",
                    "# # # # # # # # #",
                    "# # # # # # # # #",
                    "# # # # # # # # #",
                    "v v v v v v v v v",
                    "# # # # # # # # #",
                    "# # # # # # # # #",
                    "# # # # # # # # #",
                    "# # # # # # # # #")
LEVELS[23] = dict(
    width=9, height=9, tiles=TWENTY_THREE,
    items=items_for(TWENTY_THREE),
    grass=layer(9, 9, {(0, 0): "g", (0, 8): "g", (8, 4): "g"}),
    properties=props("1,1,1,1,0,1", 26, (5500, 8000, 11800), "14,40"),
)

# Level 24: pests. One pest is on the board and up to two roam; each move they eat a cookie and a
# new one appears while there are fewer than two. Only blasts remove them; waffles under them wait.
LEVELS[24] = dict(
    width=9, height=9,
    items=items_for([" ".join("#" * 9)] * 9, {(1, 4): "P"}),
    waffle=rows(*[". . . . . . . . ."] * 4, *[". . 2 2 2 2 2 . ."] * 4, ". . . . . . . . ."),
    properties=props("1,1,1,0,0,1", 22, (16000, 54600, 126800), "4,40", "2,15,3", max_pest="2"),
)

# Level 25: the oven. A cherry and a cupcake wait near the top, each above an exit of its own; the
# oven can swap them down past the pieces in their way. Columns 3 and 4 lead out too.
LEVELS[25] = dict(
    width=8, height=8,
    items=rows("? ? ? ? ? ? ? ?",
               "? c1 ? ? ? ? c2 ?",
               *full(8, 6)),
    properties=props("0,1,1,1,1,0", 18, (15000, 28000, 42000), "5,1,1", "5,1,2", "2,20,4",
                     collectible_collect_marker="1,3,4,6", collectible_generate_marker="",
                     collectible_max_on_board="2"),
)

# Level 26 (a breather): marshmallows on the top rows, four squares of chocolate low down.
LEVELS[26] = dict(
    width=8, height=9,
    items=rows("? ? ? ? ? ? ? ?",
               "? M ? M M ? M ?",
               "? ? M ? ? M ? ?",
               "? M ? ? ? ? M ?",
               "? ? ? ? ? ? ? ?",
               "? ? ? ? ? ? ? ?",
               "? ? ? C1 C1 ? ? ?",
               "? ? ? C1 C1 ? ? ?",
               "? ? ? ? ? ? ? ?"),
    properties=props("1,1,1,1,0,0", 15, (5500, 23700, 133800), "3,8", "12,4", marshmallow_more_than_target="0"),
)

# Level 27: waffles under ice, fenced in. The middle five by five are waffles; their inner three by
# three are frozen (the centre twice), and fences on both flanks stop sideways swaps in. Five
# colours.
LEVELS[27] = dict(
    width=9, height=9,
    items=full(9, 9),
    waffle=rows(". . . . . . . . .", ". . . . . . . . .", *[". . 1 1 1 1 1 . ."] * 5,
                ". . . . . . . . .", ". . . . . . . . ."),
    freeze=layer(9, 9, {(i, j): ("2" if (i, j) == (4, 4) else "1") for i in range(3, 6) for j in range(3, 6)}),
    fence=layer(9, 9, {**{(i, 2): "<" for i in range(2, 7)}, **{(i, 6): ">" for i in range(2, 7)}}),
    properties=props("1,1,1,1,1,0", 26, (8900, 16600, 26700), "4,25"),
)

# Level 28: rock candy and magic boxes. Ten candies of random colours; two boxes throw four cookies
# of one colour in play when opened, which lines up beside candies of that colour.
LEVELS[28] = dict(
    width=9, height=9,
    items=rows("? ? ? ? ? ? ? ? ?",
               "? ? ? ? ? ? ? ? ?",
               "? K? ? ? ? ? ? K? ?",
               "? ? ? m3 ? m3 ? ? ?",
               "K? ? ? ? ? ? ? ? K?",
               "? ? K? ? ? ? K? ? ?",
               "? ? ? ? K? ? ? ? ?",
               "? K? ? ? ? ? ? K? ?",
               "? ? ? ? ? ? ? ? ?"),
    properties=props("1,0,1,1,1,0", 24, (7100, 31300, 249900), "13,8", "2,25,3", box_cookies="1,0,1,1,1,0"),
)

# Level 29 (a breather): gingerbread under cages. Six cages on row 3 hold back any gingerbread that
# climbs under them until they are broken.
LEVELS[29] = dict(
    width=8, height=9,
    items=full(8, 9),
    cage=layer(8, 9, {(3, 1): "C", (3, 2): "C", (3, 3): "C", (3, 4): "C", (3, 5): "C", (3, 6): "C"}),
    properties=props("1,1,0,1,0,1", 22, (5700, 37600, 81800), "11,5", "9,6",
                     gingerbread="1,1,0,1,0,1", gingerbread_weight="1,1,1,1,1,1",
                     gingerbread_max_on_board="2", gingerbread_generate_marker="1,3,4,6"),
)

# Level 30: the end of the first block. Collectibles dropped from the middle columns leave at the
# bottom row or on the two ledges, past a broken row of holes; a chocolate bar, thick in the middle,
# sits under the holes (melt it or go round it) and frost covers the top corners. Five colours.
THIRTY = rows("# # # # # # # # #",
              "# # # # # # # # #",
              "# # # # # # # # #",
              "# # # # # # # # #",
              "v v # # # # # v v",
              "# # # # # # # # #",
              "# # # # # # # # #",
              "# # # # # # # # #",
              "# # # # # # # # #",
              "- - # # # # # - -")
LEVELS[30] = dict(
    width=9, height=10, tiles=THIRTY,
    items=items_for(THIRTY, {(0, 4): "c3", (6, 2): "C1", (6, 3): "C1", (6, 4): "C2", (6, 5): "C1",
                             (6, 6): "C1"}),
    freeze=layer(9, 10, {(0, 0): "2", (0, 1): "1", (1, 0): "1", (0, 8): "2", (0, 7): "1", (1, 8): "1"}),
    properties=props("1,1,1,1,0,1", 30, (10200, 22000, 40000), "5,2,3", "12,6", "2,20,6",
                     collectible_collect_marker="2,3,4,5,6", collectible_collect_node_marker="72,80",
                     collectible_generate_marker="3,4,5", collectible_max_on_board="1"),
)
