"""Hand-written boards of the campaign past level 30: the tutorial levels, each of which brings in
something new. Each design is a function of the level's tuning (moves and star scores measured with
the simulator) so tuning never touches the board. Tokens are explained in make_levels.py; cell numbers
count from the top-left cell, row by row.
"""

from level_designs import items_for, layer, props, rows


def tuned(t, moves, stars):
    return t.get("moves", moves), t.get("stars", stars)


def fixed(width, height, marks, tiles=None):
    tiles = tiles or [" ".join("#" * width)] * height
    return items_for(tiles, marks)


HAND = {}


def level_41(t):
    """The five-moves piece: a line beside it (cells 22 down into 31) wins five more moves."""
    moves, stars = tuned(t, 22, (3000, 6000, 9000))
    return dict(width=9, height=9, tutorial=[(22, 31)],
                items=fixed(9, 9, {(2, 4): "r", (3, 3): "r", (3, 4): "b", (3, 5): "r", (4, 4): "+5",
                                   (7, 1): "+5", (7, 7): "+5"}),
                waffle=layer(9, 9, {(i, j): "1" for i in range(5, 8) for j in range(2, 7)}),
                properties=props("1,1,1,0,1,0", moves, stars, "4,15", "2,20,5"))


def level_61(t):
    """X breakers: a T of mints (cell 22 down into 31) bakes one on the crossing."""
    moves, stars = tuned(t, 24, (3000, 6000, 9000))
    return dict(width=9, height=9, tutorial=[(22, 31)],
                items=fixed(9, 9, {(2, 4): "g", (3, 3): "g", (3, 4): "b", (3, 5): "g", (4, 4): "g",
                                   (5, 4): "g"}),
                properties=props("1,1,1,1,0,0", moves, stars, "8,2", "2,25,2"))


def level_101(t):
    """Rainbow targets: five lemons in a row (cell 31 down into 40) make a rainbow ball."""
    moves, stars = tuned(t, 26, (3000, 6000, 9000))
    tiles = rows("- # # # # # # # -", *["# # # # # # # # #"] * 8)
    return dict(width=9, height=9, tiles=tiles, tutorial=[(31, 40)],
                items=items_for(tiles, {(3, 4): "y", (4, 2): "y", (4, 3): "y", (4, 4): "o", (4, 5): "y",
                                        (4, 6): "y"}),
                properties=props("1,1,1,0,0,1", moves, stars, "10,2", "6,3"))


def level_141(t):
    """Special pairs: the row and column breakers of cells 45 and 46 swapped together clear a cross.
    The tutorial only lets that swap through."""
    moves, stars = tuned(t, 22, (3000, 6000, 9000))
    return dict(width=9, height=9, tutorial_pair=(45, 46),
                items=fixed(9, 9, {(5, 0): "r-", (5, 1): "b|", (2, 6): "C2", (2, 7): "C2", (3, 6): "C1",
                                   (3, 7): "C1", (7, 5): "C1", (7, 6): "C2"}),
                cage=layer(9, 9, {(1, 1): "C", (1, 3): "C", (6, 3): "C", (6, 5): "C", (8, 1): "C",
                                  (8, 7): "C"}),
                properties=props("1,0,1,1,1,0", moves, stars, "12,9", "9,6"))


def level_191(t):
    """Thick layers: three-stage ice and waffles. A line beside the thick ice (cell 22 down into 31)
    cracks one stage."""
    moves, stars = tuned(t, 26, (3000, 6000, 9000))
    freeze = {(4, 4): "3", (4, 3): "2", (4, 5): "2", (5, 4): "1"}
    return dict(width=9, height=9, tutorial=[(22, 31)],
                items=fixed(9, 9, {(2, 4): "p", (3, 3): "p", (3, 4): "o", (3, 5): "p"}),
                freeze=layer(9, 9, freeze),
                waffle=layer(9, 9, {(i, j): ("3" if (i + j) % 2 == 0 else "2") for i in range(4, 8)
                                    for j in range(2, 7)}),
                properties=props("1,0,1,1,1,0", moves, stars, "4,50"))


def level_301(t):
    """Rock candy of one colour: only a line of lemons beside a lemon candy breaks it (cell 22 down
    into 31 lines up three lemons over the first one)."""
    moves, stars = tuned(t, 24, (3000, 6000, 9000))
    candy = {(4, 4): "Ky", (4, 1): "Ky", (4, 7): "Ky", (6, 2): "Ky", (6, 6): "Ky", (7, 4): "Ky"}
    return dict(width=9, height=9, tutorial=[(22, 31)],
                items=fixed(9, 9, {(2, 4): "y", (3, 3): "y", (3, 4): "b", (3, 5): "y", **candy}),
                properties=props("1,1,1,0,0,1", moves, stars, "13,6", "2,20,6"))


def level_341(t):
    """Exits inside the board: the side columns stop short, and their lowest cells (45, 46, 52 and 53)
    take collectibles as the bottom row does."""
    moves, stars = tuned(t, 24, (3000, 6000, 9000))
    tiles = rows(*["# # # # # # # # #"] * 6, *["- - # # # # # - -"] * 3)
    return dict(width=9, height=9, tiles=tiles, point_at=[45],
                items=items_for(tiles, {(0, 1): "c4", (0, 7): "c4"}),
                properties=props("1,1,1,1,0,0", moves, stars, "5,4,4", "2,20,3",
                                 collectible_collect_marker="3,4,5", collectible_collect_node_marker="45,46,52,53",
                                 collectible_generate_marker="0,1,7,8", collectible_max_on_board="2"))


def level_371(t):
    """Six colours: lines are rarer, so long lines and specials count."""
    moves, stars = tuned(t, 28, (3000, 6000, 9000))
    tiles = rows("- # # # # # # -", *["# # # # # # # #"] * 7, "- # # # # # # -")
    return dict(width=8, height=9, tiles=tiles, items=items_for(tiles),
                properties=props("1,1,1,1,1,1", moves, stars, "2,18,1", "2,18,6", "6,2"))


for _n, _f in list(globals().items()):
    if _n.startswith("level_") and callable(_f):
        HAND[int(_n[len("level_"):])] = _f
