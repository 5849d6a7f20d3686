#!/usr/bin/env python3
"""Writes every board sprite of Crumbwise as SVG into assets/Sprites/Board/.

Conventions shared by all sprites:
  * 100 px per world unit; a cell is 0.96 units, so a cell-sized sprite is 96 x 96.
  * Every sprite is drawn at its own SVG size and centred on its object's position (the viewBox is
    written in coordinates centred on that position).
  * Pieces are about 84 px across inside the 96 px cell, with a soft shadow below; layers (grass,
    waffle, freeze, cage) fill the cell; fences are 120 x 120 so the picket can straddle the edge.
  * Only what SDL2_image's nanosvg draws: paths, polygons, circles, ellipses, rects, linear and
    radial gradients, opacity. No text, filters, clip paths or <use>; shadows are offset shapes and
    clipping is computed here.

Run: python3 tools/art/make_board_art.py  (standard library only; rewrites every .svg it owns).
"""

import math
import os
import random
import sys

sys.dont_write_bytecode = True  # keep tools/art free of __pycache__
from svgkit import Path, Svg, band, clip, ellipse, fmt, luminance, mix, poly_path, regular, rounded_poly, rrect, \
    star_points

# ---------------------------------------------------------------------------------------------
# Palette. Cookie hues also differ in brightness (yellow > green > orange > blue > red > purple)
# so that the six colours stay apart for colour-blind players, on top of their silhouettes.
# ---------------------------------------------------------------------------------------------
PALETTE = {
    "blue":   {"light": "#B5DBFF", "base": "#3A86EC", "dark": "#16408F"},
    "green":  {"light": "#DDFFEC", "base": "#5ED99C", "dark": "#1B7F4D"},
    "orange": {"light": "#FFD9A3", "base": "#F08A2C", "dark": "#9A4A0C"},
    "purple": {"light": "#C7A1F3", "base": "#7236C0", "dark": "#36106C"},
    "red":    {"light": "#FF9CA6", "base": "#DB2B43", "dark": "#7E0C20"},
    "yellow": {"light": "#FFFAD2", "base": "#FFD83A", "dark": "#B98300"},
}
COLOURS = ["blue", "green", "orange", "purple", "red", "yellow"]  # colour numbers 1 … 6

CREAM = "#F7E7C6"        # light tile
CREAM_FLECK = "#E9D3A8"
CARAMEL = "#DDAF73"      # dark tile
CARAMEL_FLECK = "#CC9A5C"
BERRY = "#3B0F45"        # background, deep
BERRY_MID = "#5E1A63"
BERRY_GLOW = "#8A2F7E"
CHOCOLATE = "#5A2E17"
CHOCOLATE_DARK = "#2E140A"
COCOA = "#8A4D26"
ICING = "#FFFDF4"
GOLD = "#FFC93C"
GOLD_DARK = "#B07A08"
GOLD_LIGHT = "#FFF0B0"
INK = "#2A0E22"          # shadows and outlines of neutral things
SHADOW = "#2A0A26"

# Tray rim profile, by distance outside the tile edge in px (negative: on the tile).
RIM_PROFILE = [
    (-3.0, "#6E3A18", 1.0),
    (0.0, "#6E3A18", 1.0),
    (2.5, "#FFE2AE", 1.0),
    (6.0, "#F1C27E", 1.0),
    (11.0, "#D08B45", 1.0),
    (15.0, "#A8602A", 1.0),
    (17.0, "#6E3A18", 1.0),
    (17.01, SHADOW, 0.42),
    (21.0, SHADOW, 0.16),
    (25.0, SHADOW, 0.0),
]
RIM_IN, RIM_SOLID, RIM_OUT = -3.0, 17.0, 25.0
HALF = 48.0            # half a cell in px
BORDER_OFFSET = 55.0   # border piece centre from the tile centre, px
FLANK_OVERLAP = 3.0    # how far a rim piece's solid part reaches into the next piece along the rim, px

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "Sprites", "Board")


WRITTEN = []


def write(rel, svg):
    path = os.path.join(OUT, rel + ".svg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(svg.text())
    WRITTEN.append(rel)


# ---------------------------------------------------------------------------------------------
# Shared piece styling: soft shadow, dark rim, gradient body, gloss.
# ---------------------------------------------------------------------------------------------
def soft_shadow(svg, shape, dy=4.0, strength=1.0):
    """A blurred-looking drop shadow from stacked translucent copies (no filters in nanosvg)."""
    x0, y0, x1, y1 = shape.bbox()
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    svg.path(shape.scale(1.05, 1.04, cx, cy).move(0, dy + 1.5), fill=SHADOW, fill_opacity=0.10 * strength)
    svg.path(shape.move(0, dy), fill=SHADOW, fill_opacity=0.22 * strength)


def gloss(svg, shape, strength=0.75, sx=0.74, sy=0.5, centred=False):
    """A top highlight that follows the silhouette and fades downward.

    centred scales the silhouette about its middle instead of its top: for shapes with concave
    edges (the star), where a squashed copy would poke out between the arms.
    """
    x0, y0, x1, y1 = shape.bbox()
    cx, h = (x0 + x1) / 2, y1 - y0
    g = shape.scale(sx, sy, cx, (y0 + y1) / 2 if centred else y0 + 0.1 * h)
    fill = svg.lin([(0, "#FFFFFF", strength), (0.55, "#FFFFFF", strength * 0.25), (1, "#FFFFFF", 0)])
    svg.path(g, fill=fill)


def sparkle(svg, x, y, r, opacity=0.9):
    svg.ellipse(x, y, r, r * 0.7, fill="#FFFFFF", fill_opacity=opacity)


def body_gradient(svg, pal):
    return svg.lin([(0, mix(pal["light"], pal["base"], 0.35)), (0.45, pal["base"]),
                    (1, mix(pal["base"], pal["dark"], 0.45))])


def shaded_shape(svg, shape, pal, inset=0.9, shadow=True, lift=1.5):
    """Shadow, dark outline and gradient body; returns the body path (for details on top)."""
    if shadow:
        soft_shadow(svg, shape)
    svg.path(shape, fill=pal["dark"])
    x0, y0, x1, y1 = shape.bbox()
    body = shape.scale(inset, inset, (x0 + x1) / 2, (y0 + y1) / 2).move(0, -lift)
    svg.path(body, fill=body_gradient(svg, pal))
    return body


# ---------------------------------------------------------------------------------------------
# Cookie silhouettes, each about 84 px, centred on (0, 0).
# ---------------------------------------------------------------------------------------------
def shape_macaron():
    # two shells seen from the side, with a slight waist where the filling is
    return (Path().M(-41, -3).C(-41, -27, -22, -37, 0, -37).C(22, -37, 41, -27, 41, -3)
            .C(41, 3, 40, 6, 38, 8).L(37, 13).C(39, 15, 40, 18, 40, 22).C(40, 32, 22, 37, 0, 37)
            .C(-22, 37, -40, 32, -40, 22).C(-40, 18, -39, 15, -37, 13).L(-38, 8).C(-40, 6, -41, 3, -41, -3).Z())


def shape_hexagon():
    return rounded_poly(regular(6, 44, -90), 11)


def shape_square():
    return rrect(-38, -38, 76, 76, 17)


def shape_drop():
    return (Path().M(0, -43).C(9, -30, 35, -9, 35, 11).C(35, 30, 19, 41, 0, 41)
            .C(-19, 41, -35, 30, -35, 11).C(-35, -9, -9, -30, 0, -43).Z())


def shape_heart():
    return (Path().M(0, -20).C(-7, -35, -24, -38, -34, -32).C(-45, -25, -45, -8, -38, 3)
            .C(-30, 16, -12, 30, 0, 39).C(12, 30, 30, 16, 38, 3).C(45, -8, 45, -25, 34, -32)
            .C(24, -38, 7, -35, 0, -20).Z())


def shape_star():
    pts = star_points(5, 47, 25, 0, 4)
    return rounded_poly(pts, [10 if k % 2 == 0 else 5 for k in range(10)])


SHAPES = {"blue": shape_macaron, "green": shape_hexagon, "orange": shape_square,
          "purple": shape_drop, "red": shape_heart, "yellow": shape_star}


def cookie_details(svg, colour, body, pal):
    """The bakery detail that makes each cookie what it is."""
    if colour == "blue":
        # Macaron: domed top shell, cream filling, bottom shell, each shell with its frilly foot.
        poly = body.polygon(10)
        filling = clip([(x * 0.95, y) for x, y in poly], [(-60, 3), (60, 3), (60, 13), (-60, 13)])
        svg.poly(filling, fill=svg.lin([(0, "#FFFBF0"), (0.7, "#FFF1D6"), (1, "#E6CFAE")]))
        top = clip(poly, [(-60, -60), (60, -60), (60, 4.5), (-60, 4.5)])
        svg.poly(top, fill=svg.lin([(0, mix(pal["light"], pal["base"], 0.25)), (1, pal["base"])]))
        bottom = clip(poly, [(-60, 11.5), (60, 11.5), (60, 60), (-60, 60)])
        svg.poly(bottom, fill=svg.lin([(0, mix(pal["base"], pal["light"], 0.15)),
                                       (1, mix(pal["base"], pal["dark"], 0.4))]))
        frill = mix(pal["base"], pal["light"], 0.45)
        for y0, dy in ((4.5, -3.2), (11.5, 3.2)):
            feet = Path().M(-33, y0)
            for k in range(11):
                x = -33 + (k + 1) * 6
                feet.Q(x - 3, y0 + dy, x, y0)
            svg.path(feet, fill="none", stroke=frill, stroke_width=2.4, stroke_linecap="round")
    elif colour == "green":
        # Mint: an inner facet and a leaf stamp.
        inner = rounded_poly(regular(6, 29, -90, 0, -2), 7)
        svg.path(inner, fill=mix(pal["base"], pal["light"], 0.35))
        leaf = Path().M(-9, 7).Q(-10, -9, 8, -12).Q(10, 4, -9, 7).Z()
        svg.path(leaf, fill=mix(pal["base"], pal["dark"], 0.25))
        svg.path(Path().M(-9, 7).Q(-1, -1, 5, -8), fill="none", stroke=pal["light"], stroke_width=1.6,
                 stroke_linecap="round")
    elif colour == "orange":
        # Biscuit: a stamped inner border and docking holes.
        svg.path(rrect(-27, -29, 54, 54, 10), fill="none", stroke=pal["dark"], stroke_width=2.2,
                 stroke_opacity=0.45)
        for x in (-13, 0, 13):
            for y in (-15, -2, 11):
                svg.circle(x, y + 0.8, 2.6, fill=pal["light"], fill_opacity=0.6)
                svg.circle(x, y, 2.6, fill=pal["dark"], fill_opacity=0.7)
    elif colour == "purple":
        # Jelly: a translucent inner glow and sugar crystals.
        svg.path(ellipse(0, 16, 20, 15), fill=pal["light"], fill_opacity=0.22)
        rng = random.Random(4)
        for _ in range(14):
            a = rng.uniform(0, math.tau)
            r = rng.uniform(6, 27)
            x, y = r * math.cos(a), 9 + r * math.sin(a) * 0.9
            s = rng.uniform(1.2, 2.0)
            svg.rect(x - s, y - s, 2 * s, 2 * s, fill="#FFFFFF", fill_opacity=0.55)
    elif colour == "red":
        # Strawberry cookie: seeds.
        for x, y in [(-22, -14), (-8, -6), (8, -6), (22, -14), (-16, 6), (0, 6), (16, 6), (-8, 18),
                     (8, 18), (0, 28), (-27, -2), (27, -2)]:
            seed = Path().M(x, y - 3.2).Q(x + 2.6, y + 0.6, x, y + 2.8).Q(x - 2.6, y + 0.6, x, y - 3.2).Z()
            svg.path(seed, fill="#FFE08A")
    elif colour == "yellow":
        # Lemon cookie: a raised icing star and zest dots.
        inner = rounded_poly(star_points(5, 26, 14, 0, 5), [5 if k % 2 == 0 else 3 for k in range(10)])
        svg.path(inner, fill=pal["light"], fill_opacity=0.85)
        for x, y in [(-6, 2), (5, 7), (-2, 12), (3, -4)]:
            svg.circle(x, y, 1.6, fill=pal["dark"], fill_opacity=0.45)


def stripe_set(kind):
    """Bands (as polygons) for the breaker kinds; the caller clips them to the piece."""
    # Two bold bands rather than three thin ones: at phone size the direction must read at a glance,
    # by shape as well as by colour.
    if kind == "row":
        return [band(0, y, 200, 13, 0) for y in (-12, 12)]
    if kind == "column":
        return [band(x, 0, 200, 13, 90) for x in (-12, 12)]
    if kind == "x":
        return [band(0, 0, 200, 13, 45), band(0, 0, 200, 13, -45)]
    if kind == "cross":
        return [band(0, 0, 200, 12, 0), band(0, 0, 200, 12, 90)]
    return []


def draw_stripes(svg, body, kind, colour_light, edge):
    poly = body.scale(0.94).polygon(10)
    for b in stripe_set(kind):
        piece = clip(poly, b)
        if len(piece) < 3:
            continue
        svg.poly([(x, y + 2) for x, y in piece], fill=edge, fill_opacity=0.6)
    for b in stripe_set(kind):
        piece = clip(poly, b)
        if len(piece) < 3:
            continue
        # Bright icing with a full dark outline stands out on every colour of piece.
        svg.poly(piece, fill=svg.lin([(0, ICING), (1, mix(ICING, colour_light, 0.35))]), stroke=edge,
                 stroke_width=2.4, stroke_linejoin="round")


WRAP_SCALE = 0.74
WRAPPER_FAN = [(25, -10), (33, -6), (46, -26), (42, -15), (47, -7), (43, 0), (47, 7), (42, 15), (46, 26),
               (33, 6), (25, 10)]


def wrapper_fans(svg, pal, edge):
    """The twisted ends of a candy wrapper, left and right."""
    for side in (-1, 1):
        fan = [(side * x, y) for x, y in WRAPPER_FAN]
        pts = fan if side > 0 else list(reversed(fan))
        shape = rounded_poly(pts, 2.5)
        svg.path(shape.move(0, 4), fill=SHADOW, fill_opacity=0.22)
        svg.path(shape, fill=svg.lin([(0, pal["light"]), (0.5, mix(pal["light"], pal["base"], 0.55)),
                                      (1, pal["base"])]), stroke=edge, stroke_width=2.2,
                 stroke_linejoin="round")
        for y in (-14, 0, 14):
            svg.path(Path().M(side * 34, y * 0.3).L(side * 43, y), fill="none", stroke=edge,
                     stroke_width=1.4, stroke_opacity=0.55, stroke_linecap="round")
        knot = rrect(side * 31 - 5, -9, 10, 18, 4)
        svg.path(knot, fill=mix(pal["base"], pal["dark"], 0.2), stroke=edge, stroke_width=2)


def special_glow(svg):
    """A warm halo behind every special piece, so it stands out from the plain ones around it."""
    svg.circle(0, 0, 47, fill=svg.rad([(0, "#FFF6C8", 0.95), (0.62, "#FFE07A", 0.7), (1, "#FFD040", 0)]))


def cookie(colour, variant):
    pal = PALETTE[colour]
    svg = Svg(96, 96)
    if variant in ("row", "column", "x", "bomb"):
        special_glow(svg)
    shape = SHAPES[colour]()
    if variant == "bomb":
        wrapper_fans(svg, pal, pal["dark"])
        shape = shape.scale(WRAP_SCALE).move(0, -1)
    body = shaded_shape(svg, shape, pal)
    cookie_details(svg, colour, body, pal) if variant != "bomb" else cookie_details_small(svg, colour, body, pal)
    if variant in ("row", "column", "x"):
        draw_stripes(svg, body, variant, pal["light"], pal["dark"])
    if colour == "yellow":
        gloss(svg, body, sx=0.8, sy=0.8, centred=True)
        k = WRAP_SCALE if variant == "bomb" else 1.0
        sparkle(svg, -4 * k, -21 * k - (1 if variant == "bomb" else 0), 3.2 * k)
    else:
        gloss(svg, body)
        x0, y0, x1, y1 = body.bbox()
        sparkle(svg, x0 + (x1 - x0) * 0.27, y0 + (y1 - y0) * 0.2, 3.4 if variant != "bomb" else 2.4)
    return svg


def cookie_details_small(svg, colour, body, pal):
    """Details for the piece shrunk inside a wrapper: scaled copies of the usual ones."""
    inner = Svg(96, 96)
    cookie_details(inner, colour, body.move(0, 1).scale(1 / WRAP_SCALE), pal)
    # Re-emit the detail elements scaled; their gradients are copied over under other ids.
    svg.body.append(f'<g transform="translate(0 -1) scale({WRAP_SCALE})">')
    for d in inner.defs:
        svg.defs.append(d.replace('id="g', 'id="s'))
    for b in inner.body:
        svg.body.append(b.replace('url(#g', 'url(#s'))
    svg.body.append("</g>")


# ---------------------------------------------------------------------------------------------
# Tray: tiles, mask and the rim pieces around any board shape.
# ---------------------------------------------------------------------------------------------
def tile(colour, fleck, seed):
    """A tray tile; 98 px so neighbours overlap by a pixel and rounding never opens a seam."""
    svg = Svg(98, 98)
    svg.rect(-49, -49, 98, 98, fill=colour)
    rng = random.Random(seed)
    for _ in range(7):
        x, y = rng.uniform(-40, 40), rng.uniform(-40, 40)
        svg.ellipse(x, y, rng.uniform(1.2, 2.4), rng.uniform(0.8, 1.6), fill=fleck, fill_opacity=0.55)
    return svg


def rim_linear_stops(d_from, d_to):
    span = d_to - d_from
    return [((d - d_from) / span, c, o) for d, c, o in RIM_PROFILE if d >= d_from]


def rim_radial_stops():
    return [(d / RIM_OUT, c, o) for d, c, o in RIM_PROFILE if d >= 0]


def border_top(left, right):
    """Geometry of a top border piece in tile coordinates (y down, the tile edge at y = -48).

    left and right are the end kinds: "bevel" (the diagonal neighbour is playable: the rim turns
    inward at 45 degrees), "flank" (the side neighbour is playable: the rim runs straight on) or
    "corner" (neither: the rim rounds the tile's corner). Returns a list of
    (kind, points or arc data) shapes for the solid part and for the shadow part.
    """
    solid, shadow, corners = [], [], []

    def y(d):
        return -HALF - d

    def end_x(kind, d, sign, part):
        # x of the piece's boundary at the given depth, on the side given by sign (-1 left, +1 right).
        if kind == "flank":
            # Neighbouring pieces paint the same rim here; 3 px of overlap still covers the seam when a
            # small window draws both ends a pixel apart.
            return sign * (HALF + (FLANK_OVERLAP if part == "solid" else 0.0))
        if kind == "corner":
            return sign * (HALF + (1.0 if part == "solid" else 0.0))
        # bevel: the mitre line x = ±(48 - d), pushed 0.75 px past it for the solid part
        return sign * (HALF - d + (0.75 if part == "solid" else 0.0))

    # lip on the tile (d from -3 to 0), reaching a little further at bevels to close the inner corner
    def lip_x(kind, sign):
        return sign * {"flank": HALF + FLANK_OVERLAP, "corner": HALF, "bevel": HALF + 3}[kind]

    pts = [(lip_x(left, -1), y(RIM_IN)), (lip_x(left, -1), y(0))]
    pts += [(end_x(left, 0, -1, "solid"), y(0)), (end_x(left, RIM_SOLID, -1, "solid"), y(RIM_SOLID))]
    pts += [(end_x(right, RIM_SOLID, 1, "solid"), y(RIM_SOLID)), (end_x(right, 0, 1, "solid"), y(0))]
    pts += [(lip_x(right, 1), y(0)), (lip_x(right, 1), y(RIM_IN))]
    solid.append(pts)
    shadow.append([(end_x(left, RIM_SOLID, -1, "shadow"), y(RIM_SOLID)),
                   (end_x(left, RIM_OUT, -1, "shadow"), y(RIM_OUT)),
                   (end_x(right, RIM_OUT, 1, "shadow"), y(RIM_OUT)),
                   (end_x(right, RIM_SOLID, 1, "shadow"), y(RIM_SOLID))])
    for kind, sign in ((left, -1), (right, 1)):
        if kind == "corner":
            corners.append((sign * HALF, -HALF, sign))
    return solid, shadow, corners


def arc_sector(cx, cy, r0, r1, a0, a1, steps=10):
    """Annular sector between radii r0..r1 and angles a0..a1 (degrees) as a polygon."""
    pts = []
    for k in range(steps + 1):
        a = math.radians(a0 + (a1 - a0) * k / steps)
        pts.append((cx + r1 * math.cos(a), cy + r1 * math.sin(a)))
    if r0 <= 0:
        pts.append((cx, cy))
    else:
        for k in range(steps, -1, -1):
            a = math.radians(a0 + (a1 - a0) * k / steps)
            pts.append((cx + r0 * math.cos(a), cy + r0 * math.sin(a)))
    return pts


ROTATIONS = {
    "Top": lambda p: (p[0], p[1]),
    "Bottom": lambda p: (-p[0], -p[1]),
    "Left": lambda p: (p[1], -p[0]),
    "Right": lambda p: (-p[1], p[0]),
}


def border_piece(side, first, second):
    """A border piece of the given side; first/second are the end kinds in the order of its name."""
    # Which top-piece ends become which ends of this side (see ROTATIONS).
    if side == "Top":
        left, right = first, second
    elif side == "Bottom":
        left, right = second, first
    elif side == "Left":
        left, right = second, first
    else:
        left, right = first, second
    rot = ROTATIONS[side]
    solid, shadow, corners = border_top(left, right)
    horizontal = side in ("Top", "Bottom")
    w, h = (148, 36) if horizontal else (36, 148)
    cx, cy = rot((0, -BORDER_OFFSET))
    svg = Svg(w, h, cx - w / 2, cy - h / 2)
    g0, g1 = rot((0, -HALF - RIM_IN)), rot((0, -HALF - RIM_OUT))
    lin = svg.lin(rim_linear_stops(RIM_IN, RIM_OUT), g0[0], g0[1], g1[0], g1[1], user=True)
    for ccx, ccy, sign in corners:
        c = rot((ccx, ccy))
        rad = svg.rad(rim_radial_stops(), c[0], c[1], RIM_OUT, user=True)
        # Both pieces meeting at a corner paint the same opaque quarter disc, so no seam can show;
        # the translucent shadow ring is painted once, by the top or bottom piece.
        a0, a1 = (-90.0, -180.0) if sign < 0 else (-90.0, 0.0)
        if horizontal:
            svg.poly([rot(p) for p in arc_sector(ccx, ccy, RIM_SOLID, RIM_OUT, a0, a1, 14)], fill=rad)
        svg.poly([rot(p) for p in arc_sector(ccx, ccy, 0, RIM_SOLID, a0, a1, 14)], fill=rad)
    for pts in shadow:
        svg.poly([rot(p) for p in pts], fill=lin)
    for pts in solid:
        svg.poly([rot(p) for p in pts], fill=lin)
    return svg


BORDER_NAMES = {
    # side: (prefix, first parts (bevel, flank, corner), second parts (bevel, flank, corner))
    "Top": ("top_", ("left_bevel_", "top_", "left_corner_"), ("right_bevel", "top", "right_corner")),
    "Bottom": ("bottom_", ("left_bevel_", "bottom_", "left_corner_"), ("right_bevel", "bottom", "right_corner")),
    "Left": ("left_", ("top_bevel_", "left_", "top_corner_"), ("bottom_bevel", "left", "bottom_corner")),
    "Right": ("right_", ("top_bevel_", "right_", "top_corner_"), ("bottom_bevel", "right", "bottom_corner")),
}
END_KINDS = ("bevel", "flank", "corner")


def all_borders():
    for side, (prefix, firsts, seconds) in BORDER_NAMES.items():
        for k1, n1 in zip(END_KINDS, firsts):
            for k2, n2 in zip(END_KINDS, seconds):
                write(f"TileLayer/{side}/{prefix}{n1}{n2}", border_piece(side, k1, k2))


# ---------------------------------------------------------------------------------------------
# Helpers for the sweets and treasures
# ---------------------------------------------------------------------------------------------
def ground(svg, w=30.0, y=38.0):
    """A soft contact shadow under an item."""
    svg.ellipse(0, y, w * 1.15, 7.5, fill=SHADOW, fill_opacity=0.10)
    svg.ellipse(0, y, w, 5.5, fill=SHADOW, fill_opacity=0.22)


def outlined(svg, p, fill, edge, sw=2.2, **extra):
    svg.path(p, fill=fill, stroke=edge, stroke_width=sw, stroke_linejoin="round", **extra)


def vgrad(svg, top, bottom, mid=None):
    stops = [(0, top), (1, bottom)] if mid is None else [(0, top), (0.5, mid), (1, bottom)]
    return svg.lin(stops)


def ball_grad(svg, light, base, dark):
    return svg.rad([(0, light), (0.55, base), (1, dark)], cx=0.38, cy=0.32, r=0.72)


def capsule(cx, cy, length, width, deg):
    return rrect(-length / 2, -width / 2, length, width, width / 2).rotate(deg).move(cx, cy)


def sprinkles(svg, rng, count, radius, cx=0.0, cy=0.0, length=9.0, width=3.4, colours=None, squash=1.0):
    colours = colours or [PALETTE[c]["base"] for c in COLOURS] + ["#FFFFFF", "#FF8CC8"]
    placed = []
    tries = 0
    while len(placed) < count and tries < 2000:
        tries += 1
        a, r = rng.uniform(0, math.tau), radius * math.sqrt(rng.uniform(0.02, 1))
        x, y = cx + r * math.cos(a), cy + r * math.sin(a) * squash
        if any(math.hypot(x - px, y - py) < length * 0.95 for px, py in placed):
            continue
        placed.append((x, y))
        col = colours[len(placed) % len(colours)]
        deg = rng.uniform(0, 180)
        svg.rect(x - length / 2, y + 0.9 - width / 2, length, width, width / 2, fill=SHADOW, fill_opacity=0.3,
                 transform=f"rotate({fmt(deg)} {fmt(x)} {fmt(y + 0.9)})")
        svg.rect(x - length / 2, y - width / 2, length, width, width / 2, fill=col,
                 transform=f"rotate({fmt(deg)} {fmt(x)} {fmt(y)})")


def star4(cx, cy, r, thin=0.28):
    pts = []
    for k in range(8):
        rr = r if k % 2 == 0 else r * thin
        a = math.radians(-90 + 45 * k)
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return poly_path(pts)


NEUTRAL = {"light": "#FFFFFF", "base": "#D9CFEA", "dark": "#6E5C92"}
CRYSTAL = {"light": "#FFFFFF", "base": "#D6E6F5", "dark": "#6F86A6"}


def rainbow_grad(svg, horizontal=True):
    cols = [PALETTE[c]["base"] for c in ("red", "orange", "yellow", "green", "blue", "purple")]
    stops = [(k / (len(cols) - 1), c) for k, c in enumerate(cols)]
    return svg.lin(stops, 0, 0, 1, 0) if horizontal else svg.lin(stops)


# ---------------------------------------------------------------------------------------------
# Rainbow piece and the colourless breakers used by boosters and effects
# ---------------------------------------------------------------------------------------------
def rainbow():
    svg = Svg(96, 96)
    ball = ellipse(0, 0, 41)
    soft_shadow(svg, ball)
    svg.path(ball, fill=CHOCOLATE_DARK)
    body = ellipse(0, -1.5, 38)
    svg.path(body, fill=svg.rad([(0, "#A8693C"), (0.55, "#6E3B1E"), (1, "#40200F")], cx=0.4, cy=0.34, r=0.7))
    sprinkles(svg, random.Random(11), 20, 29, 0, -1, length=10, width=4)
    gloss(svg, body, 0.55)
    sparkle(svg, -15, -24, 4)
    return svg


def neutral_breaker(kind):
    svg = Svg(96, 96)
    pal = NEUTRAL
    shape = ellipse(0, 0, 41)
    if kind == "bomb":
        for side in (-1, 1):
            fan = [(side * x, y) for x, y in WRAPPER_FAN]
            pts = fan if side > 0 else list(reversed(fan))
            fshape = rounded_poly(pts, 2.5)
            svg.path(fshape.move(0, 4), fill=SHADOW, fill_opacity=0.22)
            outlined(svg, fshape, rainbow_grad(svg, horizontal=False), pal["dark"], 2.2)
            svg.path(rrect(side * 31 - 5, -8, 10, 16, 4), fill=pal["base"], stroke=pal["dark"], stroke_width=2)
        shape = ellipse(0, -1, 31)
    body = shaded_shape(svg, shape, pal)
    if kind in ("cross", "x"):
        poly = body.scale(0.94).polygon(10)
        bands = stripe_set(kind)
        for b in bands:
            svg.poly([(x, y + 1.6) for x, y in clip(poly, b)], fill=pal["dark"], fill_opacity=0.45)
        for b in bands:
            svg.poly(clip(poly, b), fill=rainbow_grad(svg, horizontal=(b is bands[0]) != (kind == "x")))
    else:
        svg.path(star4(0, -1, 15), fill=GOLD, stroke=GOLD_DARK, stroke_width=1.5)
    gloss(svg, body)
    x0, y0, x1, y1 = body.bbox()
    sparkle(svg, x0 + (x1 - x0) * 0.27, y0 + (y1 - y0) * 0.2, 3.4)
    return svg


# ---------------------------------------------------------------------------------------------
# Blockers and bonus pieces
# ---------------------------------------------------------------------------------------------
def marshmallow():
    svg = Svg(96, 96)
    ground(svg, 34, 36)
    side = Path().M(-37, -16).L(-37, 22).C(-37, 34, 37, 34, 37, 22).L(37, -16).Z()
    outlined(svg, side, svg.lin([(0, "#F1C9D8"), (0.45, "#FFFFFF"), (1, "#EDBCCF")], 0, 0, 1, 0), "#C98AA4", 2.4)
    top = ellipse(0, -16, 37, 15)
    outlined(svg, top, vgrad(svg, "#FFFFFF", "#FBE6EE"), "#C98AA4", 2.4)
    svg.path(Path().M(-14, -18).C(-10, -27, 12, -26, 14, -16).C(15, -9, 2, -7, -2, -13)
             .C(-4, -17, 2, -20, 5, -16), fill="none", stroke="#F6A9C6", stroke_width=3, stroke_linecap="round")
    svg.path(Path().M(-30, -2).C(-30, 10, -26, 18, -20, 22), fill="none", stroke="#FFFFFF", stroke_width=4,
             stroke_opacity=0.9, stroke_linecap="round")
    rng = random.Random(5)
    for _ in range(9):
        svg.circle(rng.uniform(-28, 28), rng.uniform(-2, 24), 1.1, fill="#FFFFFF", fill_opacity=0.9)
    return svg


def pest():
    svg = Svg(96, 96)
    ground(svg, 30, 38)
    leg = "#2A130C"
    for side in (-1, 1):
        for y0, y1, x1 in ((4, -2, 34), (14, 16, 36), (22, 32, 30)):
            svg.path(Path().M(side * 12, y0).Q(side * (x1 - 6), y0 - 4, side * x1, y1), fill="none",
                     stroke=leg, stroke_width=4, stroke_linecap="round")
        svg.path(Path().M(side * 6, -33).Q(side * 10, -42, side * 18, -43), fill="none", stroke=leg,
                 stroke_width=3, stroke_linecap="round")
        svg.circle(side * 19, -43, 4.2, fill="#FF7FA8", stroke=leg, stroke_width=1.6)
    abdomen = ellipse(0, 17, 23, 19)
    outlined(svg, abdomen, ball_grad(svg, "#B0563A", "#7A2E1E", "#45150C"), leg, 2.4)
    for y in (10, 19, 27):
        svg.path(Path().M(-18, y).Q(0, y + 5, 18, y), fill="none", stroke="#C26A48", stroke_width=2,
                 stroke_opacity=0.6, stroke_linecap="round")
    gloss(svg, abdomen, 0.45)
    head = ellipse(0, -17, 20, 18)
    outlined(svg, head, ball_grad(svg, "#C0644A", "#86351F", "#4C180C"), leg, 2.4)
    for side in (-1, 1):
        svg.ellipse(side * 8, -19, 7, 8, fill="#FFFFFF", stroke=leg, stroke_width=1.4)
        svg.circle(side * 8 + 1.5, -17.5, 4, fill="#1A0A06")
        svg.circle(side * 8 + 3, -19.5, 1.5, fill="#FFFFFF")
        svg.ellipse(side * 14, -8, 3.6, 2.4, fill="#FF7FA8", fill_opacity=0.7)
    svg.path(Path().M(-5, -7).Q(0, -1, 5, -7).Z(), fill="#3A0A10", stroke=leg, stroke_width=1.2)
    svg.rect(-2.2, -7.2, 4.4, 3, fill="#FFFFFF")
    gloss(svg, head, 0.4, 0.6, 0.35)
    # a crumb it is nibbling
    svg.path(rounded_poly([(18, -4), (28, -8), (31, 1), (22, 5)], 2), fill="#E2A560", stroke="#8A5020",
             stroke_width=1.4)
    return svg


def pollution():
    svg = Svg(96, 96)
    ground(svg, 32, 38)
    rng = random.Random(21)
    pts = []
    for k in range(14):
        a = math.radians(-90 + k * 360 / 14)
        r = 33 + rng.uniform(-3, 3)
        pts.append((r * math.cos(a) * 1.08, -2 + r * math.sin(a) * 0.95))
    blob = rounded_poly(pts, 8)
    drips = [capsule(-18, 26, 20, 9, 90), capsule(4, 30, 22, 10, 90), capsule(22, 24, 16, 8, 90)]
    edge = "#16030E"
    for p in [blob] + drips:
        svg.path(p.move(0, 3), fill=SHADOW, fill_opacity=0.25)
    for p in drips:
        svg.path(p, fill="#3A0A28", stroke=edge, stroke_width=4.4)
    svg.path(blob, fill="#3A0A28", stroke=edge, stroke_width=4.4, stroke_linejoin="round")
    for p in drips:
        svg.path(p, fill="#3A0A28")
    svg.path(blob, fill=svg.rad([(0, "#8E2C5E"), (0.6, "#56143C"), (1, "#2E0820")], cx=0.42, cy=0.36, r=0.7))
    for x, y, r in ((-12, 6, 5), (10, 12, 3.5), (16, -8, 4.5), (-2, 20, 2.6)):
        svg.circle(x, y, r, fill="#A8437A", fill_opacity=0.55)
        svg.circle(x - r * 0.35, y - r * 0.35, r * 0.35, fill="#FFFFFF", fill_opacity=0.7)
    gloss(svg, blob, 0.45, 0.7, 0.45)
    svg.path(Path().M(-22, -14).Q(-18, -26, -6, -29), fill="none", stroke="#FFFFFF", stroke_width=4,
             stroke_opacity=0.75, stroke_linecap="round")
    return svg


def add_5moves():
    svg = Svg(96, 96)
    disc = ellipse(0, 0, 41)
    soft_shadow(svg, disc)
    svg.path(disc, fill="#8E1452")
    body = ellipse(0, -1.5, 37.5)
    svg.path(body, fill=ball_grad(svg, "#FFB3D6", "#F2569C", "#C22872"))
    svg.circle(0, -1.5, 31, fill="none", stroke="#FFFFFF", stroke_width=2.4, stroke_opacity=0.55,
               stroke_dasharray="5 4.5")
    plus = Path().M(-24, 0).L(-6, 0).M(-15, -9).L(-15, 9)
    five = Path().M(20, -14).L(6, -14).L(4.5, -3).C(9, -6, 21, -5, 21, 5).C(21, 15, 10, 18, 3, 13)
    for p in (plus, five):
        svg.path(p.move(0, 1.5), fill="none", stroke="#7A0D45", stroke_width=13, stroke_linecap="round",
                 stroke_linejoin="round")
    for p in (plus, five):
        svg.path(p, fill="none", stroke="#FFFFFF", stroke_width=7.5, stroke_linecap="round",
                 stroke_linejoin="round")
    gloss(svg, body, 0.5)
    sparkle(svg, -17, -25, 3.6)
    return svg


def gingerbread(colour):
    svg = Svg(96, 96)
    ground(svg, 30, 40)
    icing = PALETTE[colour]["base"] if colour else ICING
    icing_edge = PALETTE[colour]["dark"] if colour else "#B58A6A"
    dough, dough_dark, edge = "#D08440", "#A65E24", "#5A2A10"
    limbs = [Path().M(-13, -6).L(-32, 5), Path().M(13, -6).L(32, 5),
             Path().M(-8, 14).L(-17, 34), Path().M(8, 14).L(17, 34)]
    torso = rrect(-16, -14, 32, 34, 12)
    head = ellipse(0, -25, 15.5, 15)
    for p in limbs:
        svg.path(p, fill="none", stroke=edge, stroke_width=19, stroke_linecap="round")
    svg.path(torso, fill=edge, stroke=edge, stroke_width=5)
    svg.path(head, fill=edge, stroke=edge, stroke_width=5)
    for p in limbs:
        svg.path(p, fill="none", stroke=dough, stroke_width=14, stroke_linecap="round")
    svg.path(torso, fill=dough)
    svg.path(head, fill=svg.rad([(0, "#E9A462"), (1, dough)], cx=0.4, cy=0.35, r=0.7))
    # icing squiggles on wrists and ankles
    for x, y, deg in ((-28, 3, -60), (28, 3, 60), (-15, 29, 25), (15, 29, -25)):
        zig = Path().M(-6, 0)
        for k in range(1, 5):
            zig.L(-6 + 3 * k, -2.4 if k % 2 else 2.4)
        if colour:
            svg.path(zig.rotate(deg).move(x, y), fill="none", stroke=ICING, stroke_width=5.2,
                     stroke_linecap="round", stroke_linejoin="round")
        svg.path(zig.rotate(deg).move(x, y), fill="none", stroke=icing, stroke_width=2.8,
                 stroke_linecap="round", stroke_linejoin="round")
    # face
    for side in (-1, 1):
        svg.circle(side * 5.5, -27, 2.8, fill="#3A1606")
        svg.circle(side * 5.5 + 0.9, -28, 0.9, fill="#FFFFFF")
        svg.circle(side * 9.5, -21, 2.6, fill="#FF8A8A", fill_opacity=0.55)
    svg.path(Path().M(-6, -20).Q(0, -14, 6, -20), fill="none", stroke=ICING, stroke_width=2.6,
             stroke_linecap="round")
    # buttons: the colour's own silhouette in icing, so the colour reads by shape too
    if colour:
        btn = SHAPES[colour]()
        for y, size in ((-3, 15), (11, 11)):
            b = btn.scale(size / 84).move(0, y)
            svg.path(b, fill=icing, stroke=ICING, stroke_width=3.4, stroke_linejoin="round")
            svg.path(b, fill=icing, stroke=icing_edge, stroke_width=1.2, stroke_linejoin="round")
    else:
        for y in (-4, 9):
            svg.circle(0, y, 4, fill=ICING, stroke=icing_edge, stroke_width=1.2)
    svg.path(Path().M(-10, -35).Q(-4, -40, 3, -39), fill="none", stroke="#FFFFFF", stroke_width=2.6,
             stroke_opacity=0.55, stroke_linecap="round")
    svg.path(Path().M(-12, -8).L(-12, 10), fill="none", stroke="#FFFFFF", stroke_width=2.4, stroke_opacity=0.25,
             stroke_linecap="round")
    del dough_dark
    return svg


def chocolate(layers):
    svg = Svg(96, 96)
    slab = 4.6
    face = 58.0
    total = face + slab * layers
    top = -total / 2 - 1
    ground(svg, 36, top + total + 2)
    shades = ["#4A2412", "#5C2E17", "#4A2412", "#5C2E17", "#4A2412", "#5C2E17"]
    for k in range(layers - 1, -1, -1):
        r = rrect(-39, top + slab * (k + 1), 78, face, 9)
        svg.path(r, fill=shades[k], stroke=CHOCOLATE_DARK, stroke_width=2)
        svg.path(Path().M(-34, top + slab * (k + 1) + face - 1.6).L(34, top + slab * (k + 1) + face - 1.6),
                 fill="none", stroke="#8E5530", stroke_width=1.4, stroke_opacity=0.7, stroke_linecap="round")
    faceshape = rrect(-39, top, 78, face, 9)
    svg.path(faceshape, fill=vgrad(svg, "#9A5A30", "#5E3018"), stroke=CHOCOLATE_DARK, stroke_width=2)
    n = 2 if layers < 4 else 3
    gap = 4.0
    cell = (70 - gap * (n - 1)) / n
    cellh = (face - 8 - gap * (n - 1)) / n
    for i in range(n):
        for j in range(n):
            x, y = -35 + j * (cell + gap), top + 4 + i * (cellh + gap)
            svg.rect(x, y, cell, cellh, 4, fill="#4E2612")
            svg.rect(x + 1.6, y + 1.6, cell - 3.2, cellh - 3.2, 3, fill=vgrad(svg, "#B06C3C", "#6E381C"))
            svg.path(Path().M(x + 4, y + 3.4).L(x + cell - 6, y + 3.4), fill="none", stroke="#E0A070",
                     stroke_width=1.6, stroke_opacity=0.7, stroke_linecap="round")
    gloss(svg, faceshape, 0.3, 0.85, 0.4)
    return svg


def rock_candy(colour):
    svg = Svg(96, 96)
    pal = PALETTE[colour] if colour else CRYSTAL
    ground(svg, 32, 38)
    shards = [(-20, 30, -24, 44, 15), (20, 30, 22, 44, 15), (-8, 32, -8, 62, 19), (10, 32, 8, 58, 18),
              (0, 34, 0, 40, 16)]
    edge = pal["dark"]
    for bx, by, deg, length, width in shards:
        a = math.radians(deg - 90)
        ux, uy = math.cos(a), math.sin(a)
        vx, vy = -uy, ux
        hw = width / 2
        base_l, base_r = (bx - vx * hw, by - vy * hw), (bx + vx * hw, by + vy * hw)
        sh_l = (bx - vx * hw + ux * length * 0.72, by - vy * hw + uy * length * 0.72)
        sh_r = (bx + vx * hw + ux * length * 0.72, by + vy * hw + uy * length * 0.72)
        tip = (bx + ux * length, by + uy * length)
        mid_b, mid_s = (bx + vx * hw * 0.15, by + vy * hw * 0.15), \
            (bx + vx * hw * 0.15 + ux * length * 0.8, by + vy * hw * 0.15 + uy * length * 0.8)
        whole = [base_l, sh_l, tip, sh_r, base_r]
        svg.poly([(x + 2, y + 3) for x, y in whole], fill=SHADOW, fill_opacity=0.2)
        svg.poly(whole, fill=pal["base"], stroke=edge, stroke_width=2.2, stroke_linejoin="round")
        svg.poly([base_l, sh_l, tip, mid_s, mid_b], fill=mix(pal["light"], pal["base"], 0.35))
        svg.poly([mid_b, mid_s, tip, sh_r, base_r], fill=mix(pal["base"], pal["dark"], 0.22))
        svg.poly([sh_l, tip, mid_s], fill="#FFFFFF", fill_opacity=0.45)
        svg.poly(whole, fill="none", stroke=edge, stroke_width=2.2, stroke_linejoin="round")
    lump = ellipse(0, 32, 27, 9)
    outlined(svg, lump, vgrad(svg, mix(pal["light"], pal["base"], 0.5), pal["base"]), edge, 2.2)
    if colour:
        emblem = SHAPES[colour]().scale(13 / 84).move(0, 31)
        svg.path(emblem, fill="#FFFFFF", fill_opacity=0.9, stroke=edge, stroke_width=1.2)
    for x, y, r in ((-17, -18, 3), (14, -20, 2.6), (-3, -30, 3.2)):
        svg.path(star4(x, y, r * 1.8), fill="#FFFFFF", fill_opacity=0.9)
    return svg


def magic_box(stage):
    svg = Svg(96, 96)
    body_c, body_l, body_d, edge = "#3FB7C9", "#9BE8F0", "#1E7E92", "#0E4A5C"
    rib, rib_d = GOLD, GOLD_DARK
    if stage == 3:
        svg.circle(0, -8, 44, fill=svg.rad([(0, "#FFF6C8", 0.95), (0.5, "#FFE27A", 0.45), (1, "#FFE27A", 0)]))
    ground(svg, 36, 40)
    if stage >= 2:
        # light escaping the box
        for deg in (-60, -35, -12, 12, 35, 60):
            a = math.radians(deg - 90)
            ln = 46 if stage == 3 else 36
            w = 7 if stage == 3 else 5
            p0 = (0, 0)
            ux, uy = math.cos(a), math.sin(a)
            vx, vy = -uy, ux
            ray = [(p0[0] - vx * 3, p0[1] - vy * 3), (ux * ln - vx * w, uy * ln - vy * w),
                   (ux * ln + vx * w, uy * ln + vy * w), (p0[0] + vx * 3, p0[1] + vy * 3)]
            svg.poly(ray, fill="#FFF3A8", fill_opacity=0.55 if stage == 3 else 0.45)
    body = rrect(-33, -2, 66, 40, 6)
    outlined(svg, body, svg.lin([(0, body_l), (0.25, body_c), (1, body_d)], 0, 0, 1, 0), edge, 2.4)
    svg.rect(-6, -2, 12, 40, fill=vgrad(svg, "#FFE27A", rib), stroke=rib_d, stroke_width=1.6)
    for x, y in ((-22, 10), (20, 24), (-18, 28), (22, 6)):
        svg.path(star4(x, y, 4), fill="#FFFFFF", fill_opacity=0.75)
    if stage == 1:
        lid_dy, lid_rot = 0.0, 0.0
    elif stage == 2:
        lid_dy, lid_rot = -11.0, -14.0
    else:
        lid_dy, lid_rot = None, None
    if lid_dy is not None:
        lid = rrect(-38, -16, 76, 15, 5).rotate(lid_rot, 0, -8).move(0, lid_dy)
        outlined(svg, lid, vgrad(svg, body_l, body_c), edge, 2.4)
        band = rrect(-6.5, -16, 13, 15, 2).rotate(lid_rot, 0, -8).move(0, lid_dy)
        svg.path(band, fill=rib, stroke=rib_d, stroke_width=1.6)
        bow_y = -17 + lid_dy
        for side in (-1, 1):
            loop = ellipse(side * 11, bow_y - 6, 11, 7).rotate(side * -25, side * 11, bow_y - 6)
            loop = loop.rotate(lid_rot, 0, -8 + lid_dy)
            outlined(svg, loop, vgrad(svg, "#FFF0A0", rib), rib_d, 2)
            inner = ellipse(side * 11, bow_y - 6, 5, 2.6).rotate(side * -25, side * 11, bow_y - 6)
            svg.path(inner.rotate(lid_rot, 0, -8 + lid_dy), fill=rib_d, fill_opacity=0.6)
        knot = ellipse(0, bow_y - 4, 6, 5.5).rotate(lid_rot, 0, -8 + lid_dy)
        outlined(svg, knot, rib, rib_d, 1.8)
        gloss(svg, lid, 0.45, 0.9, 0.45)
    else:
        # open: the glowing inside seen over the front edge
        svg.path(ellipse(0, -2, 31, 6), fill="#FFF7D0", stroke=edge, stroke_width=2)
        svg.path(ellipse(0, -3, 22, 3.4), fill="#FFFFFF")
        for x, y, r in ((-14, -30, 6), (16, -36, 5), (2, -42, 4), (-26, -16, 4), (28, -20, 4.5)):
            svg.path(star4(x, y, r), fill="#FFFFFF", fill_opacity=0.95)
    if stage == 2:
        for x, y, r in ((-24, -30, 4), (24, -34, 3.6)):
            svg.path(star4(x, y, r), fill="#FFFFFF", fill_opacity=0.9)
    gloss(svg, body, 0.35, 0.85, 0.4)
    return svg


def collectible_box():
    svg = Svg(96, 96)
    ground(svg, 38, 40)
    basket = Path().M(-40, 2).L(40, 2).L(32, 38).L(-32, 38).Z()
    outlined(svg, basket, vgrad(svg, "#D89A56", "#A0622C"), "#5E3414", 2.6)
    for y in (11, 20, 29):
        w = 40 - (y - 2) * 8 / 36
        svg.path(Path().M(-w + 2, y).L(w - 2, y), fill="none", stroke="#7A4418", stroke_width=2, stroke_opacity=0.7)
    for k in range(-3, 4):
        x = k * 10
        svg.path(Path().M(x, 4).L(x * 0.82, 36), fill="none", stroke="#F2C184", stroke_width=1.6,
                 stroke_opacity=0.6)
    svg.path(rrect(-43, -4, 86, 10, 5), fill=vgrad(svg, "#F0B36A", "#B8732E"), stroke="#5E3414", stroke_width=2.4)
    arrow = [(-9, -38), (9, -38), (9, -22), (19, -22), (0, -4), (-19, -22), (-9, -22)]
    svg.poly([(x, y + 2) for x, y in arrow], fill=SHADOW, fill_opacity=0.3)
    svg.path(rounded_poly(arrow, 3), fill=vgrad(svg, "#FFF2A0", GOLD), stroke=GOLD_DARK, stroke_width=2.4)
    return svg


# ---------------------------------------------------------------------------------------------
# The twenty collectible treasures
# ---------------------------------------------------------------------------------------------
def c_cherry(svg):
    ground(svg, 32, 38)
    stem = "#3E6A14"
    svg.path(Path().M(-13, 10).Q(-10, -14, 5, -31), fill="none", stroke=stem, stroke_width=4, stroke_linecap="round")
    svg.path(Path().M(15, 13).Q(14, -10, 5, -31), fill="none", stroke=stem, stroke_width=4, stroke_linecap="round")
    leaf = Path().M(5, -31).Q(16, -43, 32, -35).Q(19, -24, 5, -31).Z()
    outlined(svg, leaf, vgrad(svg, "#9CE05A", "#4C9A1E"), "#2E5A0E", 2)
    for x, y in ((-14, 17), (15, 20)):
        b = ellipse(x, y, 16, 15.5)
        outlined(svg, b, ball_grad(svg, "#FF8A96", "#E0203A", "#8A0A1C"), "#5E0614", 2.4)
        svg.ellipse(x - 6, y - 6, 4.5, 3, fill="#FFFFFF", fill_opacity=0.85)


def c_cupcake(svg):
    ground(svg, 28, 38)
    wrap = Path().M(-28, 4).L(28, 4).L(21, 37).L(-21, 37).Z()
    outlined(svg, wrap, svg.lin([(0, "#5CC4E8"), (0.5, "#9EE0F6"), (1, "#3A9CC8")], 0, 0, 1, 0), "#1E5E84", 2.4)
    for k in range(-2, 3):
        svg.path(Path().M(k * 10, 6).L(k * 7.5, 35), fill="none", stroke="#1E5E84", stroke_width=1.5,
                 stroke_opacity=0.5)
    frost = "#FFC4DE"
    for cx, cy, rx, ry in ((0, 3, 33, 10), (0, -8, 26, 10), (0, -18, 17, 8.5)):
        outlined(svg, ellipse(cx, cy, rx, ry), vgrad(svg, "#FFF0F6", frost), "#D4669C", 2.2)
    svg.path(Path().M(-4, -24).Q(2, -34, 6, -26), fill="#FFE6F0", stroke="#D4669C", stroke_width=2)
    outlined(svg, ellipse(0, -31, 7, 7), ball_grad(svg, "#FF8A96", "#E0203A", "#8A0A1C"), "#5E0614", 1.8)
    svg.path(Path().M(0, -38).Q(4, -44, 9, -44), fill="none", stroke="#3E6A14", stroke_width=2, stroke_linecap="round")
    sprinkles(svg, random.Random(3), 7, 20, 0, -6, length=6, width=2.4, squash=0.45)


def c_donut(svg):
    ground(svg, 34, 39)
    ring = ellipse(0, 0, 39, 36) + ellipse(0, -1, 12, 10)
    svg.path(ring, fill=vgrad(svg, "#F0B878", "#B8702C"), stroke="#7A4416", stroke_width=2.4, fill_rule="evenodd")
    pts = []
    for k in range(16):
        a = math.radians(k * 360 / 16)
        r = 34 if k % 2 == 0 else 30
        pts.append((r * math.cos(a), -3 + r * math.sin(a) * 0.92))
    icing = rounded_poly(pts, 5) + ellipse(0, -2, 15, 13)
    svg.path(icing, fill=vgrad(svg, "#FFB0D6", "#F0609E"), stroke="#C23A7A", stroke_width=2, fill_rule="evenodd")
    rng = random.Random(8)
    for k in range(12):
        a = math.radians(k * 30 + rng.uniform(-8, 8))
        r = rng.uniform(19, 27)
        x, y = r * math.cos(a), -3 + r * math.sin(a) * 0.9
        col = [PALETTE[c]["base"] for c in COLOURS][k % 6]
        svg.path(capsule(x, y, 7, 2.8, rng.uniform(0, 180)), fill=col if col != "#F0609E" else "#FFFFFF")
    svg.path(Path().M(-26, -14).Q(-18, -27, -4, -29), fill="none", stroke="#FFFFFF", stroke_width=3.4,
             stroke_opacity=0.75, stroke_linecap="round")


def c_candy_cane(svg):
    ground(svg, 20, 39)
    cane = (Path().M(10, 36).L(10, -14).C(10, -36, -24, -36, -24, -14).L(-24, -10)).rotate(12, 0, 0).move(2, 0)
    svg.path(cane, fill="none", stroke="#6E0716", stroke_width=19, stroke_linecap="round", stroke_linejoin="round")
    svg.path(cane, fill="none", stroke="#FFFFFF", stroke_width=13.5, stroke_linecap="round", stroke_linejoin="round")
    svg.path(cane, fill="none", stroke="#E0203A", stroke_width=13.5, stroke_dasharray="7 7")
    svg.path(cane.move(-3, -1), fill="none", stroke="#FFFFFF", stroke_width=2.6, stroke_opacity=0.55,
             stroke_linecap="round")


def c_ice_cream(svg):
    ground(svg, 14, 40)
    cone = [(-21, -4), (21, -4), (0, 40)]
    svg.path(rounded_poly(cone, 3), fill=vgrad(svg, "#F4C47E", "#C8873E"), stroke="#7A4A16", stroke_width=2.4)
    conep = cone
    for k in range(-3, 4):
        for deg in (60, 120):
            seg = clip(band(k * 9, 10, 80, 1.6, deg), conep)
            svg.poly(seg, fill="#9A5E22", fill_opacity=0.7)
    for cx, cy, r, col, dark in ((0, -12, 21, "#FFA6CA", "#D2558E"), (0, -30, 15, "#A8EBCB", "#3AA878")):
        outlined(svg, ellipse(cx, cy, r, r * 0.92), ball_grad(svg, "#FFFFFF", col, col), dark, 2.2)
        svg.ellipse(cx - r * 0.4, cy - r * 0.4, r * 0.25, r * 0.16, fill="#FFFFFF", fill_opacity=0.9)
    drip = Path().M(-20, -8).Q(-14, 6, -8, -2).Q(-4, 10, 2, -2).Q(8, 8, 14, -4).Q(18, 2, 20, -8).Z()
    svg.path(drip, fill="#FFA6CA", stroke="#D2558E", stroke_width=2)
    svg.path(Path().M(0, -36).Q(0, -44, 5, -44), fill="none", stroke="#E0203A", stroke_width=4, stroke_linecap="round")


def c_lollipop(svg):
    ground(svg, 14, 40)
    svg.path(rrect(-3.5, 6, 7, 34, 3.5), fill=svg.lin([(0, "#FFFFFF"), (1, "#D6D0C6")], 0, 0, 1, 0),
             stroke="#8A7E70", stroke_width=1.8)
    disc = ellipse(0, -12, 29, 29)
    outlined(svg, disc, ball_grad(svg, "#FFD6EA", "#FF4FA0", "#C0206E"), "#7E0A44", 2.6)
    spiral = Path()
    for k in range(0, 61):
        t = k / 60
        a = t * 2.6 * math.tau
        r = 3 + 22 * t
        p = (r * math.cos(a), -12 + r * math.sin(a))
        spiral.M(*p) if k == 0 else spiral.L(*p)
    svg.path(spiral, fill="none", stroke="#FFFFFF", stroke_width=5, stroke_linecap="round", stroke_linejoin="round")
    svg.path(spiral.scale(1, 1, 0, -12).rotate(50, 0, -12), fill="none", stroke="#FFD83A", stroke_width=2.4,
             stroke_linecap="round", stroke_opacity=0.9)
    gloss(svg, disc, 0.5)


def c_cake_slice(svg):
    ground(svg, 34, 38)
    tip, b1, b2 = (-38, -2), (22, -24), (37, -6)
    h = 28
    front = [tip, b2, (b2[0], b2[1] + h), (tip[0], tip[1] + h)]
    back = [b2, b1, (b1[0], b1[1] + h), (b2[0], b2[1] + h)]
    for face, shade in ((back, "#E6B65A"), (front, "#F7D27A")):
        svg.poly(face, fill=shade, stroke="#8A5A1A", stroke_width=2.2, stroke_linejoin="round")
        for frac in (0.38, 0.7):
            strip = [(face[0][0], face[0][1] + h * frac), (face[1][0], face[1][1] + h * frac),
                     (face[1][0], face[1][1] + h * frac + 5), (face[0][0], face[0][1] + h * frac + 5)]
            svg.poly(strip, fill="#E23A5C")
        svg.poly(face, fill="none", stroke="#8A5A1A", stroke_width=2.2, stroke_linejoin="round")
    top = [tip, b1, b2]
    svg.path(rounded_poly(top, 3), fill=vgrad(svg, "#FFFFFF", "#FFE4EE"), stroke="#C98AA4", stroke_width=2.2)
    drip = Path().M(tip[0], tip[1]).L(b2[0], b2[1]).L(b2[0], b2[1] + 6).Q(28, b2[1] + 1, 24, b2[1] + 7) \
        .Q(12, -2, 6, 8).Q(-8, 4, -14, 8).Q(-26, 2, tip[0], tip[1] + 5).Z()
    svg.path(drip, fill="#FFF4F8", stroke="#C98AA4", stroke_width=1.6)
    outlined(svg, shape_heart().scale(0.24).move(22, -28), ball_grad(svg, "#FF8A96", "#E0203A", "#8A0A1C"),
             "#5E0614", 1.6)


def c_pretzel(svg):
    ground(svg, 30, 38)
    p = (Path().M(21, 30).C(-2, 12, -34, 8, -35, -11).C(-36, -31, -14, -38, 0, -21)
         .C(14, -38, 36, -31, 35, -11).C(34, 8, 2, 12, -21, 30))
    band_ = Path().M(-30, 14).Q(0, 26, 30, 14)
    for w, col in ((15, "#4A2208"), (10.5, "#A8561C")):
        svg.path(p, fill="none", stroke=col, stroke_width=w, stroke_linecap="round", stroke_linejoin="round")
        svg.path(band_, fill="none", stroke=col, stroke_width=w, stroke_linecap="round")
    svg.path(p.move(-1.5, -2), fill="none", stroke="#E09A56", stroke_width=3, stroke_linecap="round",
             stroke_opacity=0.8)
    svg.path(band_.move(0, -2.4), fill="none", stroke="#E09A56", stroke_width=3, stroke_linecap="round",
             stroke_opacity=0.8)
    for x, y in ((-30, -16), (-20, -30), (20, -30), (30, -14), (-12, 4), (12, 4), (0, 20), (-24, 16), (24, 16)):
        svg.rect(x - 1.6, y - 1.3, 3.2, 2.6, fill="#FFFFFF")


def c_muffin(svg):
    ground(svg, 28, 38)
    cup = Path().M(-29, 6).L(29, 6).L(22, 37).L(-22, 37).Z()
    outlined(svg, cup, svg.lin([(0, "#F6E07A"), (0.5, "#FFF4B8"), (1, "#D8B440")], 0, 0, 1, 0), "#8A6A10", 2.4)
    for k in range(-2, 3):
        svg.path(Path().M(k * 10, 8).L(k * 7.5, 35), fill="none", stroke="#8A6A10", stroke_width=1.4,
                 stroke_opacity=0.5)
    bumps = [(-28, 6), (-34, -4), (-28, -18), (-14, -28), (0, -31), (14, -28), (28, -18), (34, -4), (28, 6)]
    top = rounded_poly(bumps, 9)
    outlined(svg, top, ball_grad(svg, "#E8A060", "#B0652A", "#7A3E14"), "#4A2208", 2.4)
    for x, y in ((-18, -8), (-4, -18), (12, -12), (22, -2), (-8, 0), (6, 2), (-24, -2)):
        svg.path(Path().M(x, y - 3.5).Q(x + 3.5, y + 2, x, y + 2.5).Q(x - 3.5, y + 2, x, y - 3.5).Z(),
                 fill="#3A1606")
    gloss(svg, top, 0.35, 0.7, 0.4)


def c_croissant(svg):
    ground(svg, 34, 36)
    for side in (-1, 1):
        horn = Path().M(side * 26, 10).Q(side * 40, 16, side * 41, 30).Q(side * 32, 28, side * 22, 22).Z()
        outlined(svg, horn, ball_grad(svg, "#FFE0A0", "#E9A548", "#B06A1C"), "#7A4410", 2.4)
    segs = [(-28, 12, 8.5, 12, -58), (28, 12, 8.5, 12, 58), (-17, 0, 12, 16, -30), (17, 0, 12, 16, 30),
            (0, -5, 14, 20, 0)]
    for x, y, rx, ry, deg in segs:
        e = ellipse(x, y, rx, ry).rotate(deg, x, y)
        outlined(svg, e, ball_grad(svg, "#FFE0A0", "#E9A548", "#B06A1C"), "#7A4410", 2.4)
        svg.path(Path().M(x - rx * 0.5, y - ry * 0.5).Q(x, y - ry * 0.75, x + rx * 0.5, y - ry * 0.5)
                 .rotate(deg, x, y), fill="none", stroke="#FFF2CC", stroke_width=2.2, stroke_opacity=0.8,
                 stroke_linecap="round")


def c_bonbon(svg):
    ground(svg, 30, 38)
    pts = []
    for k in range(22):
        a = math.radians(180 + k * 180 / 21)
        r = 36 if k % 2 == 0 else 32
        pts.append((r * math.cos(a), 12 + r * math.sin(a) * 0.32))
    cup = Path().M(*pts[0])
    for p in pts[1:]:
        cup.L(*p)
    cup.L(26, 36).L(-26, 36).Z()
    outlined(svg, cup, vgrad(svg, "#FF6A7E", "#B81A38"), "#6E0A1E", 2.4)
    for k in range(-3, 4):
        svg.path(Path().M(k * 9.5, 14).L(k * 7, 34), fill="none", stroke="#6E0A1E", stroke_width=1.4,
                 stroke_opacity=0.5)
    ball = ellipse(0, -4, 28, 27)
    outlined(svg, ball, ball_grad(svg, "#A0643C", "#5A2E17", "#2E140A"), "#1E0A04", 2.4)
    zig = Path().M(-20, -16)
    for k in range(1, 9):
        zig.L(-20 + 5 * k, -16 + (-5 if k % 2 else 3) + k * 0.6)
    svg.path(zig, fill="none", stroke="#FFF2DC", stroke_width=3, stroke_linecap="round", stroke_linejoin="round")
    svg.path(star4(0, -26, 5), fill=GOLD, stroke=GOLD_DARK, stroke_width=1)
    gloss(svg, ball, 0.35)


def c_jelly_beans(svg):
    ground(svg, 32, 36)
    bean = Path().M(-17, 0).C(-17, -13, -3, -15, 0, -8).C(3, -15, 17, -13, 17, 0).C(17, 12, -17, 12, -17, 0).Z()
    for x, y, deg, col, dark in ((-14, 14, -20, "#FF7FB8", "#B02468"), (16, 12, 25, "#9AD94A", "#4A8A14"),
                                  (0, -12, -5, "#FFB23A", "#B0640A")):
        b = bean.rotate(deg).move(x, y)
        outlined(svg, b, ball_grad(svg, "#FFFFFF", col, dark), dark, 2.4)
        svg.path(capsule(x - 5, y - 5, 10, 3.4, deg), fill="#FFFFFF", fill_opacity=0.8)
        for dx, dy in ((4, 2), (-2, 4), (8, -1)):
            svg.circle(x + dx, y + dy, 1.1, fill=dark, fill_opacity=0.5)


def c_teacup(svg):
    ground(svg, 36, 36)
    outlined(svg, ellipse(0, 31, 40, 8), vgrad(svg, "#FFFFFF", "#CFE0F2"), "#4C6A98", 2.2)
    svg.circle(29, 3, 10, fill="none", stroke="#4C6A98", stroke_width=7.5)
    svg.circle(29, 3, 10, fill="none", stroke="#F2F6FF", stroke_width=3.5)
    cup = Path().M(-30, -12).L(30, -12).C(30, 14, 17, 30, 0, 30).C(-17, 30, -30, 14, -30, -12).Z()
    outlined(svg, cup, svg.lin([(0, "#DDE8F6"), (0.35, "#FFFFFF"), (1, "#B9CCE6")], 0, 0, 1, 0), "#4C6A98", 2.4)
    for x in (-16, 0, 16):
        svg.path(shape_heart().scale(0.13).move(x, 6), fill="#FF6FA8")
    svg.path(Path().M(-28, -3).Q(0, 4, 28, -3), fill="none", stroke="#FF8FBC", stroke_width=2.4)
    outlined(svg, ellipse(0, -12, 30, 7), "#F8FBFF", "#4C6A98", 2.2)
    svg.path(ellipse(0, -11.5, 24, 4.6), fill=vgrad(svg, "#B0642C", "#7A3E16"))
    for x in (-8, 8):
        svg.path(Path().M(x, -20).C(x - 6, -26, x + 6, -30, x, -38), fill="none", stroke="#FFFFFF", stroke_width=3,
                 stroke_opacity=0.8, stroke_linecap="round")


def c_spoon(svg):
    ground(svg, 28, 38)
    silver = svg.lin([(0, "#FFFFFF"), (0.45, "#C9D3DF"), (1, "#7D8A9C")], 0, 0, 1, 1)
    handle = rounded_poly([(-5, -2), (5, -2), (7, 48), (-7, 48)], 5).rotate(-42, 0, 0).move(-4, -8)
    outlined(svg, handle, silver, "#4A5666", 2.2)
    bowl = ellipse(0, 0, 15, 20).rotate(-42, 0, 0).move(-12, -16)
    outlined(svg, bowl, silver, "#4A5666", 2.4)
    svg.path(ellipse(0, 1, 9, 13).rotate(-42, 0, 0).move(-12, -16), fill=svg.lin([(0, "#8C98AA"), (1, "#F2F5FA")]))
    svg.path(ellipse(0, 4, 6, 8).rotate(-42, 0, 0).move(-12, -16), fill="#FFC93C", fill_opacity=0.9)
    svg.path(Path().M(-20, -26).Q(-16, -32, -8, -32), fill="none", stroke="#FFFFFF", stroke_width=2.6,
             stroke_linecap="round")
    svg.path(star4(22, -22, 6), fill="#FFFFFF", fill_opacity=0.9)


def c_acorn(svg):
    ground(svg, 24, 40)
    nut = Path().M(-25, -6).C(-27, 18, -9, 36, 0, 39).C(9, 36, 27, 18, 25, -6).Z()
    outlined(svg, nut, ball_grad(svg, "#FFE2A8", "#E9A957", "#B06A22"), "#6E3E10", 2.4)
    svg.path(Path().M(-14, 6).Q(-12, 22, -2, 30), fill="none", stroke="#FFF0CC", stroke_width=3, stroke_opacity=0.7,
             stroke_linecap="round")
    svg.path(rrect(-3, -36, 6, 12, 3).rotate(12, 0, -30), fill="#5A2E17", stroke="#2E140A", stroke_width=1.6)
    cap = Path().M(-31, -4).C(-31, -30, 31, -30, 31, -4).C(20, 2, -20, 2, -31, -4).Z()
    outlined(svg, cap, ball_grad(svg, "#9A5A30", "#5A2E17", "#2E140A"), "#1E0A04", 2.4)
    sprinkles(svg, random.Random(2), 8, 20, 0, -13, length=6, width=2.4, squash=0.4,
              colours=["#FFFFFF", "#FFD83A", "#FF8CC8"])


def c_coin(svg):
    ground(svg, 30, 40)
    edge = ellipse(0, 2, 38, 38)
    svg.path(edge, fill=GOLD_DARK)
    face = ellipse(0, -1, 36, 36)
    svg.path(face, fill=ball_grad(svg, GOLD_LIGHT, GOLD, "#D09410"))
    svg.circle(0, -1, 28, fill="none", stroke=GOLD_DARK, stroke_width=2.4, stroke_opacity=0.7)
    svg.circle(0, -1, 28, fill="none", stroke=GOLD_LIGHT, stroke_width=1.2, stroke_dasharray="2 3")
    star = rounded_poly(star_points(5, 17, 8, 0, 1), 2)
    svg.path(star.move(1, 1.5), fill=GOLD_DARK, fill_opacity=0.7)
    svg.path(star, fill=svg.lin([(0, "#FFFBE0"), (1, "#FFD451")]))
    svg.poly(band(-8, -12, 70, 9, -50), fill="#FFFFFF", fill_opacity=0.0)
    gloss(svg, face, 0.45)


def c_ribbon(svg):
    ground(svg, 30, 38)
    col, light, dark = "#1FB7B0", "#9AF0E6", "#0A6660"
    for side in (-1, 1):
        tail = [(side * 4, 2), (side * 14, 2), (side * 26, 36), (side * 17, 30), (side * 10, 38)]
        svg.path(rounded_poly(tail, 2), fill=vgrad(svg, col, dark), stroke=dark, stroke_width=2.2)
        loop = Path().M(0, -4).C(side * 10, -28, side * 42, -32, side * 40, -8).C(side * 38, 12, side * 10, 6, 0, -4).Z()
        outlined(svg, loop, vgrad(svg, light, col), dark, 2.4)
        svg.path(Path().M(side * 8, -6).C(side * 16, -16, side * 28, -18, side * 30, -10), fill="none",
                 stroke="#FFFFFF", stroke_width=2.2, stroke_opacity=0.6, stroke_linecap="round")
    outlined(svg, ellipse(0, -4, 9, 10), vgrad(svg, light, col), dark, 2.4)


def c_crown(svg):
    ground(svg, 34, 38)
    pts = [(-36, 30), (-38, -16), (-20, 2), (0, -28), (20, 2), (38, -16), (36, 30)]
    crown = rounded_poly(pts, [4, 3, 4, 3, 4, 3, 4])
    outlined(svg, crown, vgrad(svg, GOLD_LIGHT, GOLD, "#D8980E"), GOLD_DARK, 2.6)
    svg.path(rrect(-37, 18, 74, 14, 5), fill=vgrad(svg, "#FFE27A", "#D8980E"), stroke=GOLD_DARK, stroke_width=2.2)
    for x, y, col in ((-38, -18, "#E0203A"), (0, -30, "#3A86EC"), (38, -18, "#5ED99C")):
        outlined(svg, ellipse(x, y, 6, 6), ball_grad(svg, "#FFFFFF", col, col), GOLD_DARK, 1.8)
    for x, col in ((-20, "#5ED99C"), (0, "#E0203A"), (20, "#3A86EC")):
        outlined(svg, rounded_poly([(x, 19), (x + 6, 25), (x, 31), (x - 6, 25)], 1.5), ball_grad(svg, "#FFFFFF", col, col),
                 GOLD_DARK, 1.4)
    svg.path(Path().M(-30, 12).L(-30, -6), fill="none", stroke="#FFFFFF", stroke_width=3, stroke_opacity=0.6,
             stroke_linecap="round")


def c_key(svg):
    ground(svg, 30, 38)
    bronze = svg.lin([(0, "#FFD9A8"), (0.5, "#D88C46"), (1, "#8E4E1A")], 0, 0, 1, 1)
    edge = "#5A2A0A"
    shaft = rrect(-4, -6, 56, 9, 4.5)
    teeth = rrect(34, 1, 7, 12, 2) + rrect(44, 1, 7, 9, 2)
    ring = ellipse(-10, -1.5, 16, 16) + ellipse(-10, -1.5, 6.5, 6.5)
    def place(p):
        return p.rotate(40, 0, 0).move(-9, -9)
    outlined(svg, place(teeth), bronze, edge, 2.2)
    outlined(svg, place(shaft), bronze, edge, 2.2)
    svg.path(place(ring), fill=bronze, stroke=edge, stroke_width=2.4, fill_rule="evenodd")
    svg.path(place(Path().M(-20, -9).Q(-14, -15, -6, -14)), fill="none", stroke="#FFFFFF", stroke_width=2.6,
             stroke_opacity=0.7, stroke_linecap="round")
    svg.path(star4(24, -26, 6), fill="#FFFFFF", fill_opacity=0.9)


def c_trophy(svg):
    ground(svg, 26, 39)
    gold = vgrad(svg, GOLD_LIGHT, GOLD, "#D8980E")
    for side in (-1, 1):
        svg.path(Path().M(side * 20, -26).C(side * 38, -28, side * 38, -4, side * 14, -2), fill="none",
                 stroke=GOLD_DARK, stroke_width=8, stroke_linecap="round")
        svg.path(Path().M(side * 20, -26).C(side * 38, -28, side * 38, -4, side * 14, -2), fill="none",
                 stroke=GOLD, stroke_width=4, stroke_linecap="round")
    cup = Path().M(-24, -34).L(24, -34).C(24, -6, 13, 6, 0, 6).C(-13, 6, -24, -6, -24, -34).Z()
    outlined(svg, cup, svg.lin([(0, "#FFE27A"), (0.35, GOLD_LIGHT), (1, "#D8980E")], 0, 0, 1, 0), GOLD_DARK, 2.4)
    outlined(svg, rrect(-5, 4, 10, 16, 3), gold, GOLD_DARK, 2)
    outlined(svg, rrect(-20, 18, 40, 8, 3), gold, GOLD_DARK, 2.2)
    outlined(svg, rrect(-25, 25, 50, 11, 4), svg.lin([(0, "#C2552E"), (1, "#7A2E14")]), "#4A1606", 2.2)
    svg.rect(-10, 28, 20, 5, rx=1.5, fill=GOLD)
    star = rounded_poly(star_points(5, 10, 4.6, 0, -17), 1.5)
    svg.path(star, fill="#FFFFFF", fill_opacity=0.85)
    svg.path(Path().M(-17, -28).Q(-16, -12, -9, -4), fill="none", stroke="#FFFFFF", stroke_width=3,
             stroke_opacity=0.7, stroke_linecap="round")


COLLECTIBLES = [c_cherry, c_cupcake, c_donut, c_candy_cane, c_ice_cream, c_lollipop, c_cake_slice, c_pretzel,
                c_muffin, c_croissant, c_bonbon, c_jelly_beans, c_teacup, c_spoon, c_acorn, c_coin, c_ribbon,
                c_crown, c_key, c_trophy]


def collectible(n):
    svg = Svg(96, 96)
    COLLECTIBLES[n - 1](svg)
    return svg


# ---------------------------------------------------------------------------------------------
# Layers over and under the pieces
# ---------------------------------------------------------------------------------------------
def grass():
    svg = Svg(96, 96)
    mat = rrect(-46, -46, 92, 92, 14)
    svg.path(mat, fill=svg.lin([(0, "#A8EEC2"), (1, "#6ACF92")]), stroke="#3E9E66", stroke_width=2.4)
    svg.path(rrect(-42, -42, 84, 84, 11), fill="none", stroke="#D8FFE6", stroke_width=1.6, stroke_opacity=0.7)
    rng = random.Random(9)
    for x, y in ((-36, -30), (-20, -38), (6, -37), (30, -34), (37, -10), (36, 18), (28, 36), (2, 37), (-24, 36),
                 (-37, 14), (-36, -8), (-8, 10), (14, -12), (10, 22), (-20, -10)):
        s = rng.uniform(0.8, 1.1)
        blade = Path().M(x - 4 * s, y + 3).Q(x - 3 * s, y - 2, x - 5 * s, y - 5).M(x, y + 3).Q(x + 0.5, y - 3, x, y - 7) \
            .M(x + 4 * s, y + 3).Q(x + 3 * s, y - 2, x + 5 * s, y - 5)
        svg.path(blade, fill="none", stroke="#3E9E66", stroke_width=1.8, stroke_linecap="round")
    return svg


def waffle(stage):
    svg = Svg(96, 96)
    base = {1: ("#FFD878", "#F0B24A"), 2: ("#F6C66A", "#DE9A3A"), 3: ("#E6A448", "#B8701E")}[stage]
    pocket = {1: "#D89A40", 2: "#BC7A26", 3: "#94561A"}[stage]
    edge = {1: "#A8701E", 2: "#8A5414", 3: "#6A3A0C"}[stage]
    wall = {1: 4.0, 2: 6.5, 3: 9.0}[stage]
    svg.path(rrect(-47, -46, 94, 94, 12), fill=SHADOW, fill_opacity=0.18)
    outer = rrect(-46, -47, 92, 92, 12)
    svg.path(outer, fill=vgrad(svg, base[0], base[1]), stroke=edge, stroke_width=2.4)
    n = 4
    span = 84.0
    cell = (span - wall * (n + 1)) / n
    for i in range(n):
        for j in range(n):
            x = -42 + wall + j * (cell + wall)
            y = -43 + wall + i * (cell + wall)
            svg.rect(x, y, cell, cell, 2.5, fill=pocket)
            svg.rect(x + 1.2, y + 2.2, cell - 2.4, cell - 3.4, 2, fill=mix(pocket, base[1], 0.45))
    svg.path(rrect(-43, -44, 86, 86, 10), fill="none", stroke="#FFF4D0", stroke_width=1.6, stroke_opacity=0.6)
    if stage == 3:
        drizzle = Path().M(-38, -30).Q(-20, -42, -4, -30).Q(10, -20, 24, -32).Q(32, -38, 40, -30)
        svg.path(drizzle, fill="none", stroke="#7A3A0C", stroke_width=4, stroke_linecap="round", stroke_opacity=0.8)
    return svg


def freeze(stage):
    svg = Svg(96, 96)
    alpha = {1: 0.26, 2: 0.38, 3: 0.5}[stage]
    ice = rrect(-46, -46, 92, 92, 13)
    svg.path(ice, fill=svg.lin([(0, "#F2FCFF", alpha + 0.08), (1, "#8ED2F2", alpha)]), stroke="#FFFFFF",
             stroke_width=1.6 + stage, stroke_opacity=0.9)
    svg.path(rrect(-43, -43, 86, 86, 11), fill="none", stroke="#5FB8E6", stroke_width=1.4, stroke_opacity=0.6)
    svg.poly(clip(ice.polygon(6), band(-16, -16, 140, 14, -45)), fill="#FFFFFF", fill_opacity=0.28)
    svg.poly(clip(ice.polygon(6), band(-2, -2, 140, 5, -45)), fill="#FFFFFF", fill_opacity=0.22)
    frost = "#FFFFFF"

    def corner(sx, sy):
        pts = [(sx * 46, sy * 46), (sx * 46, sy * 22), (sx * 38, sy * 28), (sx * 36, sy * 36),
               (sx * 28, sy * 38), (sx * 22, sy * 46)]
        svg.poly(clip(rounded_poly(pts, 3).polygon(4), ice.polygon(6)), fill=frost, fill_opacity=0.75)
    corners = {1: [(-1, -1), (1, 1)], 2: [(-1, -1), (1, -1), (1, 1), (-1, 1)], 3: [(-1, -1), (1, -1), (1, 1), (-1, 1)]}
    for sx, sy in corners[stage]:
        corner(sx, sy)
    if stage >= 2:
        crack = Path().M(14, -44).L(8, -28).L(18, -18).L(10, -4).M(8, -28).L(-2, -22)
        svg.path(crack, fill="none", stroke="#FFFFFF", stroke_width=2, stroke_opacity=0.85, stroke_linecap="round",
                 stroke_linejoin="round")
    if stage == 3:
        crack2 = Path().M(-44, 18).L(-28, 12).L(-20, 24).L(-6, 20).M(-28, 12).L(-30, 2)
        svg.path(crack2, fill="none", stroke="#FFFFFF", stroke_width=2, stroke_opacity=0.85, stroke_linecap="round",
                 stroke_linejoin="round")
        svg.path(rrect(-46, -46, 92, 92, 13), fill="none", stroke="#E8F8FF", stroke_width=7, stroke_opacity=0.55)
        for cx, cy in ((30, -30), (-30, 30)):
            flake = Path()
            for k in range(3):
                a = math.radians(90 + 60 * k)
                flake.M(cx - 7 * math.cos(a), cy - 7 * math.sin(a)).L(cx + 7 * math.cos(a), cy + 7 * math.sin(a))
            svg.path(flake, fill="none", stroke="#FFFFFF", stroke_width=2.2, stroke_linecap="round")
    svg.path(Path().M(-36, -22).Q(-36, -36, -22, -38), fill="none", stroke="#FFFFFF", stroke_width=3,
             stroke_opacity=0.9, stroke_linecap="round")
    return svg


def cage():
    svg = Svg(96, 96)
    black, sheen, edge = "#241418", "#6E4A58", "#0C0406"
    bars = [Path().M(-18, -45).L(-18, 45), Path().M(18, -45).L(18, 45),
            Path().M(-45, -18).L(45, -18), Path().M(-45, 18).L(45, 18)]
    frame = rrect(-44, -44, 88, 88, 10)
    svg.path(frame.move(0, 3), fill="none", stroke=SHADOW, stroke_width=8, stroke_opacity=0.25)
    for b in bars:
        svg.path(b.move(0, 2.5), fill="none", stroke=SHADOW, stroke_width=8, stroke_opacity=0.25)
    for b in bars:
        svg.path(b, fill="none", stroke=edge, stroke_width=9, stroke_linecap="round")
        svg.path(b, fill="none", stroke=black, stroke_width=6.4, stroke_linecap="round")
        svg.path(b, fill="none", stroke=sheen, stroke_width=6.4, stroke_dasharray="2.4 4.2")
    svg.path(frame, fill="none", stroke=edge, stroke_width=8.5)
    svg.path(frame, fill="none", stroke=black, stroke_width=6)
    svg.path(frame, fill="none", stroke=sheen, stroke_width=6, stroke_dasharray="2.4 4.2")
    for x in (-18, 18):
        for y in (-18, 18):
            outlined(svg, ellipse(x, y, 6, 6), ball_grad(svg, "#FFB0C8", "#E8407A", "#9A1448"), edge, 1.6)
    return svg


def fence(side):
    """A candy picket straddling the top edge of the cell, turned to the given side (120 x 120)."""
    svg = Svg(120, 120)
    rot = ROTATIONS[side]

    def turn(p):
        return p.map(rot)
    edge = "#6E3A18"
    parts = []
    for x in (-38, -19, 0, 19, 38):
        parts.append(("picket", rounded_poly([(x - 6, -39), (x - 6, -55), (x, -62), (x + 6, -55), (x + 6, -39)],
                                             [2, 1.5, 2.5, 1.5, 2])))
    rails = [rrect(-50, -55, 100, 6, 3), rrect(-50, -45, 100, 6, 3)]
    for kind, p in parts:
        svg.path(turn(p).move(0, 4), fill=SHADOW, fill_opacity=0.22)
    for r in rails:
        svg.path(turn(r).move(0, 4), fill=SHADOW, fill_opacity=0.22)
    for r in rails:
        svg.path(turn(r), fill="#E6A060", stroke=edge, stroke_width=2)
    for kind, p in parts:
        svg.path(turn(p), fill="#FFF8EC", stroke=edge, stroke_width=2.2)
    for x in (-38, -19, 0, 19, 38):
        tip = rounded_poly([(x - 4.6, -53.6), (x, -59.6), (x + 4.6, -53.6), (x + 4.6, -50), (x - 4.6, -50)], 1.2)
        svg.path(turn(tip), fill="#FF7FB0")
        svg.path(turn(Path().M(x - 3, -48).L(x - 3, -42)), fill="none", stroke="#FFFFFF", stroke_width=1.8,
                 stroke_opacity=0.9, stroke_linecap="round")
    return svg


def pass_marker():
    """Chevrons drawn in the lower half, so the rim along the hole's top edge never hides them."""
    svg = Svg(72, 72)
    svg.ellipse(0, 18, 32, 18, fill=svg.rad([(0, "#FFF6C8", 0.75), (0.6, "#FFD86A", 0.3), (1, "#FFD86A", 0)]))
    for dy in (13, 24):
        ch = Path().M(-11, dy - 5).L(0, dy + 5).L(11, dy - 5)
        svg.path(ch, fill="none", stroke="#FFB238", stroke_width=8, stroke_opacity=0.45, stroke_linecap="round",
                 stroke_linejoin="round")
        svg.path(ch, fill="none", stroke="#FFFFFF", stroke_width=4, stroke_linecap="round", stroke_linejoin="round")
    return svg


# ---------------------------------------------------------------------------------------------
# Background of the play scene, 1080 x 1920
# ---------------------------------------------------------------------------------------------
def background():
    w, h = 1080, 1920
    svg = Svg(w, h, 0, 0)
    svg.rect(0, 0, w, h, fill=svg.lin([(0, "#5C1A62"), (0.5, BERRY), (1, "#26082E")]))
    svg.ellipse(540, 900, 720, 820, fill=svg.rad([(0, BERRY_GLOW, 0.45), (0.6, BERRY_GLOW, 0.15),
                                                 (1, BERRY_GLOW, 0)]))
    # a lattice of sugar dots and little cookie rings
    dots, rings = [], []
    step = 150
    for row in range(0, h // step + 2):
        for col in range(0, w // step + 2):
            x = col * step + (step / 2 if row % 2 else 0)
            y = row * step
            if x > w + 30:
                continue
            if (row + col) % 3 == 0:
                rings.append((x, y))
            else:
                dots.append((x, y))
    d = "".join(f"M{fmt(x - 8)} {fmt(y)}a8 8 0 1 0 16 0a8 8 0 1 0-16 0" for x, y in dots)
    svg.path(d, fill="#FFFFFF", fill_opacity=0.05)
    r = "".join(f"M{fmt(x - 20)} {fmt(y)}a20 20 0 1 0 40 0a20 20 0 1 0-40 0" for x, y in rings)
    svg.path(r, fill="none", stroke="#FFB6E0", stroke_width=5, stroke_opacity=0.06)
    rng = random.Random(31)
    cols = ["#FF8CC8", "#FFD83A", "#8FE6FF", "#B0F0C0"]
    for k in range(36):
        x, y, deg = rng.uniform(0, w), rng.uniform(0, h), rng.uniform(0, 180)
        svg.rect(x - 11, y - 3.5, 22, 7, 3.5, fill=cols[k % 4], fill_opacity=0.08,
                 transform=f"rotate({fmt(deg)} {fmt(x)} {fmt(y)})")
    svg.rect(0, 0, w, h, fill=svg.rad([(0, "#000000", 0), (0.7, "#000000", 0), (1, "#12020F", 0.45)], r=0.75))
    return svg

# ---------------------------------------------------------------------------------------------
def main():
    if os.path.isdir(OUT):
        for root, _, files in os.walk(OUT):
            for f in files:
                if f.endswith(".svg"):
                    os.remove(os.path.join(root, f))
    for colour in COLOURS:
        write(f"Cookies/{colour}", cookie(colour, "plain"))
        write(f"Cookies/{colour}_column_breaker", cookie(colour, "column"))
        write(f"Cookies/{colour}_row_breaker", cookie(colour, "row"))
        write(f"Cookies/{colour}_bomb_breaker", cookie(colour, "bomb"))
        write(f"Cookies/{colour}_x_breaker", cookie(colour, "x"))
    write("Cookies/rainbow", rainbow())
    write("Items/marshmallow", marshmallow())
    write("Items/pest", pest())
    write("Items/pollution", pollution())
    write("Items/add_5moves", add_5moves())
    for n, colour in enumerate(COLOURS, 1):
        write(f"Items/gingerbread_{n}", gingerbread(colour))
        write(f"Items/rock_candy_{n}", rock_candy(colour))
    write("Items/gingerbread_generic", gingerbread(None))
    write("Items/rock_candy_generic", rock_candy(None))
    for n in range(1, 7):
        write(f"Items/chocolate_{n}", chocolate(n))
    for n in range(1, 21):
        write(f"Items/collectible_{n}", collectible(n))
    write("Items/collectible_box", collectible_box())
    for n in range(1, 4):
        write(f"Items/magicbox_{n}", magic_box(n))
        write(f"Items/waffle_{n}", waffle(n))
        write(f"Items/freeze_{n}", freeze(n))
    write("Items/column_row_breaker", neutral_breaker("cross"))
    write("Items/generic_bomb_breaker", neutral_breaker("bomb"))
    write("Items/generic_x_breaker", neutral_breaker("x"))
    write("Items/grass", grass())
    write("Items/cage_1", cage())
    for side in ("Top", "Bottom", "Left", "Right"):
        write(f"Items/fence_{side.lower()}", fence(side))
    write("Items/passEffect", pass_marker())
    write("Background", background())
    write("TileLayer/LightTile", tile(CREAM, CREAM_FLECK, 1))
    write("TileLayer/DarkTile", tile(CARAMEL, CARAMEL_FLECK, 2))
    write("TileLayer/NoneTile", Svg(96, 96))
    mask = Svg(96, 96)
    mask.rect(-48, -48, 96, 96, fill="#FFFFFF")
    write("Mask", mask)
    all_borders()
    sizes = [os.path.getsize(os.path.join(OUT, r + ".svg")) for r in WRITTEN]
    print(f"wrote {len(WRITTEN)} sprites to {os.path.normpath(OUT)} "
          f"(largest {max(sizes)} bytes, total {sum(sizes)} bytes)")
    if "--luminance" in sys.argv:
        for c in COLOURS:
            print(c, round(luminance(PALETTE[c]["base"]), 3))


if __name__ == "__main__":
    main()
