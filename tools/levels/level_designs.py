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
    properties=props("1,1,0,0,1,1", 20, (1000, 2700, 3300), "2,12,5"),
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
    properties=props("1,1,0,1,0,1", 20, (1000, 2700, 3300), "2,10,2", "2,10,6"),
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
    properties=props("1,0,1,1,1,0", 25, (1250, 3400, 4100), "6,3", "7,2"),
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
    properties=props("1,1,1,0,0,1", 26, (1300, 3500, 4200), "4,20"),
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
    properties=props("1,1,0,1,1,0", 22, (1100, 3000, 3600), "9,10"),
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
    properties=props("1,1,1,1,0,1", 24, (1000, 2900, 3600), "2,25,3", "2,25,4"),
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
    properties=props("1,1,1,0,1,1", 24, (1000, 2900, 3600), "3,12", "2,15,5", marshmallow_more_than_target="0"),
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
    properties=props("1,1,1,1,1,0", 26, (1000, 3100, 3900), "12,12", "2,20,1"),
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
    properties=props("0,1,1,1,0,1", 28, (1400, 3800, 4600), "4,32"),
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
    properties=props("1,1,1,1,0,1", 30, (1200, 3600, 4500), "9,8", "4,18"),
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
                         collectible_collect_marker="0,8", collectible_collect_node_marker="85",
                         collectible_generate_marker="", collectible_max_on_board="3",
                         marshmallow_more_than_target="0"),
    )


LEVELS[999] = debug_level()
