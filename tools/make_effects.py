#!/usr/bin/env python3
"""Writes the board's effect templates, their sprites and the effects gallery scene.

  assets/Effects/*.json          bursts, rings, sweeps (ParticleBurst, LineEffect), by the names the board uses
  assets/StripeAnim/*.json       row/column sweeps of the striped pieces, one per colour, and the big ones
  assets/Prefabs/ChainLightning  the bolt of a rainbow turning pieces into specials
  assets/Sprites/Effects/*.svg   particle sprites: shards shaped like each cookie, rings, glows, streaks, stars...
  assets/Scenes/EffectsGallery   every effect on a cream-and-caramel board, a page at a time

Looks: every burst carries its cookie's colour and its cookie's silhouette (round, hexagon, square,
drop, heart, star shards), so colours read apart even for colour-blind players. Particle sprites have a
darker rim, so that pale particles still stand out on the cream tiles. All effects end by themselves
within a second (the pool takes them back), except "Booster Active", which pulses until removed.

Run: python3 tools/make_effects.py  (standard library only; rewrites every file it owns).
"""

import json
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")

# Colour numbers 1 … 6, in the board art's palette.
COLOURS = [
    ("Blue", "blue", {"light": "#B5DBFF", "base": "#3A86EC", "dark": "#16408F"}),
    ("Green", "green", {"light": "#DDFFEC", "base": "#5ED99C", "dark": "#1B7F4D"}),
    ("Orange", "orange", {"light": "#FFD9A3", "base": "#F08A2C", "dark": "#9A4A0C"}),
    ("Purple", "purple", {"light": "#C7A1F3", "base": "#7236C0", "dark": "#36106C"}),
    ("Red", "red", {"light": "#FF9CA6", "base": "#DB2B43", "dark": "#7E0C20"}),
    ("Yellow", "yellow", {"light": "#FFFAD2", "base": "#FFD83A", "dark": "#B98300"}),
]
GOLD, GOLD_LIGHT, GOLD_DARK = "#FFC93C", "#FFF0B0", "#B07A08"
CHOCOLATE, CHOCOLATE_DARK, COCOA = "#5A2E17", "#2E140A", "#8A4D26"
PINK, PINK_LIGHT = "#FF7FB6", "#FFE3F0"
RAINBOW = ["#FF5A6E", "#FF9F3C", "#FFD83A", "#5ED99C", "#3A86EC", "#9B5BE0"]


def a(colour, alpha):
    """'#RRGGBB' with an alpha 0..1 as '#RRGGBBAA'."""
    return colour + "%02X" % int(round(alpha * 255))


def mix(x, y, t):
    cx = [int(x[i:i + 2], 16) for i in (1, 3, 5)]
    cy = [int(y[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join("%02X" % int(round(p + (q - p) * t)) for p, q in zip(cx, cy))


# ---------------------------------------------------------------------------------------------
# Sprites
# ---------------------------------------------------------------------------------------------
def f(v):
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def poly(points):
    return "M" + " L".join(f"{f(x)} {f(y)}" for x, y in points) + " Z"


def svg(w, h, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            + (f"<defs>\n{defs}</defs>\n" if defs else "") + body + "</svg>\n")


def radial(id_, stops, cx="50%", cy="50%", r="50%"):
    s = "".join(f'<stop offset="{o}%" stop-color="{c}" stop-opacity="{op}"/>' for o, c, op in stops)
    return f'<radialGradient id="{id_}" cx="{cx}" cy="{cy}" r="{r}">{s}</radialGradient>\n'


def linear(id_, stops, x1="0%", y1="0%", x2="0%", y2="100%"):
    s = "".join(f'<stop offset="{o}%" stop-color="{c}" stop-opacity="{op}"/>' for o, c, op in stops)
    return f'<linearGradient id="{id_}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">{s}</linearGradient>\n'


def shape_points(kind, cx, cy, r):
    if kind == "round":
        return [(cx + r * math.cos(t), cy + r * 0.9 * math.sin(t)) for t in [i * math.pi / 16 for i in range(32)]]
    if kind == "hex":
        return [(cx + r * math.cos(math.pi / 6 + i * math.pi / 3), cy + r * math.sin(math.pi / 6 + i * math.pi / 3))
                for i in range(6)]
    if kind == "square":
        pts = []
        k = 0.72 * r
        rr = 0.28 * r
        for qx, qy, start in ((1, 1, 0), (-1, 1, 90), (-1, -1, 180), (1, -1, 270)):
            for i in range(5):
                t = math.radians(start + i * 22.5)
                pts.append((cx + qx * k + rr * math.cos(t), cy + qy * k + rr * math.sin(t)))
        return pts
    if kind == "drop":
        pts = []
        for i in range(33):
            t = -math.pi / 2 + i * 2 * math.pi / 32
            # A round bottom narrowing to a point at the top.
            s = (1 - math.sin(t)) / 2
            pts.append((cx + r * 0.82 * math.cos(t) * (0.35 + 0.65 * s ** 0.6), cy - r * 0.95 * math.sin(t) * 1.0))
        return pts
    if kind == "heart":
        pts = []
        for i in range(48):
            t = i * 2 * math.pi / 48
            x = 16 * math.sin(t) ** 3
            y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
            pts.append((cx + x * r / 17, cy - y * r / 17 - r * 0.05))
        return pts
    if kind == "star":
        return [(cx + (r if i % 2 == 0 else r * 0.48) * math.cos(-math.pi / 2 + i * math.pi / 5),
                 cy + (r if i % 2 == 0 else r * 0.48) * math.sin(-math.pi / 2 + i * math.pi / 5)) for i in range(10)]
    raise ValueError(kind)


SHAPES = ["round", "hex", "square", "drop", "heart", "star"]


def shard(pal, kind):
    """A small glossy piece of the cookie: its colour and silhouette, a dark rim and a highlight."""
    defs = radial("body", [(0, pal["light"], 1), (55, pal["base"], 1), (100, mix(pal["base"], pal["dark"], 0.5), 1)],
                  cx="38%", cy="32%", r="72%")
    body = (f'<path d="{poly(shape_points(kind, 24, 25, 19))}" fill="{pal["dark"]}"/>\n'
            f'<path d="{poly(shape_points(kind, 24, 24, 16.5))}" fill="url(#body)"/>\n'
            f'<ellipse cx="19" cy="16" rx="6" ry="3.2" fill="#FFFFFF" fill-opacity="0.7" transform="rotate(-25 19 16)"/>\n')
    return svg(48, 48, body, defs)


def sprites():
    out = {}
    for title, word, pal in COLOURS:
        out[f"shard_{word}"] = shard(pal, SHAPES[COLOURS.index((title, word, pal))])
    # White shapes, tinted by the particle colour; their grey rims keep them visible on cream.
    out["ring"] = svg(128, 128, '<circle cx="64" cy="64" r="52" fill="none" stroke="#FFFFFF" stroke-opacity="0.4" '
                                'stroke-width="22"/>\n<circle cx="64" cy="64" r="52" fill="none" stroke="#FFFFFF" '
                                'stroke-width="12"/>\n')
    out["glow"] = svg(96, 96, '<circle cx="48" cy="48" r="47" fill="url(#g)"/>\n',
                      radial("g", [(0, "#FFFFFF", 1), (35, "#FFFFFF", 0.75), (70, "#FFFFFF", 0.22), (100, "#FFFFFF", 0)]))
    out["streak"] = svg(192, 48,
                        '<path d="M4 24 C40 18 120 10 160 10 C178 10 188 17 188 24 C188 31 178 38 160 38 '
                        'C120 38 40 30 4 24 Z" fill="url(#s)"/>\n'
                        '<ellipse cx="162" cy="24" rx="22" ry="11" fill="#FFFFFF"/>\n',
                        linear("s", [(0, "#FFFFFF", 0), (55, "#FFFFFF", 0.55), (100, "#FFFFFF", 1)], x2="100%", y2="0%"))
    out["star"] = svg(64, 64,
                      f'<path d="{poly(shape_points("star", 32, 34, 29))}" fill="#A8A8A8"/>\n'
                      f'<path d="{poly(shape_points("star", 32, 32, 26))}" fill="url(#st)"/>\n'
                      '<ellipse cx="25" cy="22" rx="5" ry="3" fill="#FFFFFF" transform="rotate(-30 25 22)"/>\n',
                      radial("st", [(0, "#FFFFFF", 1), (70, "#F2F2F2", 1), (100, "#D6D6D6", 1)], cx="40%", cy="35%"))
    out["bit"] = svg(32, 32,
                     '<path d="M6 13 C8 5 18 3 24 7 C30 11 29 21 25 26 C20 31 10 30 6 25 C3 21 4 17 6 13 Z" '
                     'fill="#9C9C9C"/>\n'
                     '<path d="M8 13 C10 7 18 5 23 9 C27 12 27 20 24 24 C20 28 11 27 8 23 C6 20 6 16 8 13 Z" '
                     'fill="#FFFFFF"/>\n')
    out["confetti"] = svg(40, 20, '<rect x="1" y="1" width="38" height="18" rx="6" fill="#B4B4B4"/>\n'
                                  '<rect x="3" y="3" width="34" height="11" rx="5" fill="#FFFFFF"/>\n')
    out["puff"] = svg(80, 64,
                      '<path d="M14 50 C4 50 2 36 12 33 C10 20 26 14 33 22 C37 8 58 8 60 24 C72 22 78 36 70 44 '
                      'C72 54 60 58 54 52 C48 60 34 60 30 53 C24 58 14 56 14 50 Z" fill="#E48CB6"/>\n'
                      '<path d="M15 47 C7 47 6 37 14 35 C12 24 26 18 33 26 C37 13 56 13 58 27 C68 25 73 36 67 42 '
                      'C68 50 59 53 54 48 C48 55 35 55 31 49 C25 54 16 52 15 47 Z" fill="url(#p)"/>\n',
                      radial("p", [(0, "#FFFFFF", 1), (70, "#FFF4FA", 1), (100, "#FFD9EA", 1)], cx="45%", cy="35%"))
    out["chunk"] = svg(48, 48,
                       f'<path d="{poly([(6, 16), (22, 5), (42, 12), (44, 32), (28, 44), (8, 36)])}" fill="{CHOCOLATE_DARK}"/>\n'
                       f'<path d="{poly([(9, 17), (22, 8), (39, 14), (24, 24)])}" fill="{COCOA}"/>\n'
                       f'<path d="{poly([(9, 17), (24, 24), (26, 41), (10, 34)])}" fill="{CHOCOLATE}"/>\n'
                       f'<path d="{poly([(24, 24), (39, 14), (41, 31), (26, 41)])}" fill="#4A2311"/>\n'
                       '<path d="M14 16 L22 10 L28 12" stroke="#C98A5A" stroke-width="2" fill="none" '
                       'stroke-linecap="round"/>\n')
    return out


# ---------------------------------------------------------------------------------------------
# Effect parts
# ---------------------------------------------------------------------------------------------
def burst(**fields):
    c = {"type": "ParticleBurst", "sortingLayer": fields.pop("layer", "Effect")}
    if "sprite" in fields:
        fields["sprite"] = "Sprites/Effects/" + fields["sprite"]
    c.update(fields)
    return c


def line(**fields):
    c = {"type": "LineEffect", "sortingLayer": fields.pop("layer", "Effect")}
    c.update(fields)
    return c


def node(name, components, children=(), position=None):
    o = {"name": name, "components": components}
    if position:
        o["position"] = position
    if children:
        o["children"] = list(children)
    return o


def flash(colour, size, life=0.22, alpha=0.9, order=0, layer="Effect", grow=(0.45, 1.25)):
    return burst(count=1, speed=[0, 0], lifetime=[life, life], sprite="glow", size=size, startColor=a(colour, alpha),
                 endColor=a(colour, 0), startScale=grow[0], endScale=grow[1], sortingOrder=order, layer=layer)


def ring(colour, size, life=0.32, count=1, duration=0, order=1, layer="Effect", grow=(0.3, 1.1), alpha=1.0):
    return burst(count=count, duration=duration, speed=[0, 0], lifetime=[life, life], sprite="ring", size=size,
                 startColor=a(colour, alpha), endColor=a(colour, 0), startScale=grow[0], endScale=grow[1],
                 sortingOrder=order, layer=layer)


def sparkles(colour, end, count, speed, life, size, order=4, layer="Effect", **more):
    return burst(count=count, speed=speed, lifetime=life, sprite="sparkle", size=size, startColor=a(colour, 1),
                 endColor=a(end, 0), startScale=1, endScale=0.3, rotationSpeed=[-200, 200], sortingOrder=order,
                 layer=layer, **more)


def shards(word, count, speed, life, size, gravity=7, order=3):
    return burst(count=count, speed=speed, lifetime=life, gravity=gravity, radius=0.15, sprite="shard_" + word,
                 size=size, startColor="#FFFFFF", endColor="#FFFFFF60", startScale=1, endScale=0.3,
                 startRotation=[0, 360], rotationSpeed=[-360, 360], sortingOrder=order)


def bits(colour, count, speed, life, size, gravity=8, order=2):
    return burst(count=count, speed=speed, lifetime=life, gravity=gravity, radius=0.12, sprite="bit", size=size,
                 startColor=a(colour, 1), endColor=a(colour, 0.2), startScale=1, endScale=0.4, startRotation=[0, 360],
                 rotationSpeed=[-300, 300], sortingOrder=order)


def cookie_explosion(title, word, pal):
    return node(f"Cookie Explosion ({title})", [shards(word, 8, [2.0, 3.6], [0.4, 0.65], 0.4)], [
        node("Flash", [flash(pal["base"], 1.3, alpha=0.5)]),
        node("Core", [flash("#FFFFFF", 0.8, life=0.15, alpha=0.9, order=1)]),
        node("Ring", [ring(pal["base"], 1.1, life=0.35)]),
        node("Crumbs", [bits(pal["base"], 8, [1.2, 3.0], [0.35, 0.6], 0.16)]),
        node("Sparkles", [sparkles(pal["base"], pal["light"], 4, [0.8, 2.0], [0.3, 0.5], 0.45)]),
    ])


def explosion(title, word, pal):
    """The bomb breaker: a double ring over the 3 x 3 block, shards, wrapper confetti and a big flash."""
    return node(f"Explosion ({title})", [shards(word, 14, [3, 6], [0.45, 0.8], 0.36, gravity=9)], [
        node("Flash", [flash(pal["base"], 3.4, life=0.32, alpha=0.55, grow=(0.3, 1.05))]),
        node("Core", [flash("#FFFFFF", 1.6, life=0.18, alpha=0.95, order=1, grow=(0.5, 1.1))]),
        node("Rings", [ring(pal["base"], 3.1, life=0.42, count=2, duration=0.16, grow=(0.2, 1.0))]),
        node("Wrapper", [burst(count=12, speed=[2.2, 5], lifetime=[0.5, 0.8], gravity=6, radius=0.2, sprite="confetti",
                               size=0.22, startColor=a(pal["light"], 1), endColor=a(pal["base"], 0), startScale=1,
                               endScale=0.6, startRotation=[0, 360], rotationSpeed=[-540, 540], sortingOrder=2)]),
        node("Crumbs", [bits(pal["base"], 12, [2, 5], [0.4, 0.7], 0.16)]),
        node("Sparkles", [sparkles(pal["base"], pal["light"], 10, [2, 4.5], [0.35, 0.6], 0.5)]),
    ])


def striped(title, word, pal):
    return node(f"Striped ({title})", [flash(pal["base"], 1.7, life=0.28, alpha=0.55)], [
        node("Core", [flash("#FFFFFF", 1.0, life=0.18, alpha=0.9, order=1)]),
        node("Ring", [ring(pal["base"], 1.4, life=0.32)]),
        node("Shards", [shards(word, 6, [1.8, 3.4], [0.35, 0.6], 0.36)]),
        node("Sparkles", [sparkles(pal["base"], pal["light"], 8, [1.4, 3.2], [0.3, 0.5], 0.45)]),
    ])


def sweep_heads(pal, offset=0.0, size=1.5, speed=18.0):
    """Heads racing both ways along the stripe, shedding sparkles (local x is across the stripe)."""
    pos = [offset, 0] if offset else None
    heads = []
    for name, angle in (("Up", 90), ("Down", 270)):
        heads.append(node(name, [burst(count=1, speed=[speed, speed], angle=angle, spread=0, lifetime=[0.6, 0.6],
                                       sprite="streak", size=size, startColor=a(pal["base"], 1),
                                       endColor=a(pal["light"], 0.3), startRotation=[angle, angle], sortingOrder=5)],
                          [node("Trail", [sparkles(pal["base"], pal["light"], 12, [5, speed], [0.3, 0.55], 0.42,
                                                   angle=angle, spread=10, duration=0.1)])], position=pos))
    return heads


def icing(pal, width, glow, alpha=0.95, life=0.55, order=2, x=0.0):
    """A straight band of the piece's colour along the local y axis, with a deeper glow for contrast on cream."""
    return line(**{"from": [x, -REACH], "to": [x, REACH]}, segments=1, jitter=0, width=width,
                color=a(pal["base"], alpha), glowWidth=glow, glowColor=a(mix(pal["base"], pal["dark"], 0.4), 0.5),
                lifetime=life, fadeOut=life * 0.7, rejitter=0, sortingOrder=order)


def shine(width, life, x=0.0):
    return line(**{"from": [x, -REACH], "to": [x, REACH]}, segments=1, jitter=0, width=width,
                color=a("#FFFFFF", 0.85), glowWidth=0, lifetime=life, fadeOut=life * 0.7, rejitter=0, sortingOrder=3)


# Far enough to cross the widest board from a piece on its edge.
REACH = 9.5


def stripe_anim(number, title, word, pal):
    """A column-long icing beam (turned 90 degrees for rows, 45 for X breakers)."""
    return node(f"StripeAnim{number}", [icing(pal, 0.32, 1.0)],
                [node("Shine", [shine(0.09, 0.45)])] + sweep_heads(pal))


def big_stripe_anim(number, title, word, pal):
    """Three columns wide: a broad wash with three beams and three pairs of heads."""
    wash = line(**{"from": [0, -REACH], "to": [0, REACH]}, segments=1, jitter=0, width=2.7,
                color=a(pal["base"], 0.3), glowWidth=3.6, glowColor=a(pal["base"], 0.2), lifetime=0.65, fadeOut=0.45,
                rejitter=0, sortingOrder=1)
    children = []
    for k, dx in enumerate([-0.96, 0.0, 0.96]):
        children.append(node(f"Beam {k + 1}", [icing(pal, 0.3, 0.9, life=0.6)],
                             [node("Shine", [shine(0.08, 0.5)])] + sweep_heads(pal, size=1.7),
                             position=[dx, 0] if dx else None))
    return node(f"BigStripeAnim{number}", [wash], children)


def rainbow():
    children = [node("Flash", [flash("#FFFFFF", 1.5, life=0.25, alpha=0.95)]),
                node("Ring", [burst(count=1, speed=[0, 0], lifetime=[0.4, 0.4], sprite="ring", size=1.4,
                                    startColor=a("#FF5FA8", 1), endColor=a("#5FB8FF", 0), startScale=0.3, endScale=1.15,
                                    sortingOrder=1)])]
    for k, colour in enumerate(RAINBOW):
        children.append(node(f"Stars {k + 1}", [burst(count=3, speed=[1.4, 3.0], lifetime=[0.4, 0.65], gravity=3,
                                                      sprite="star", size=0.4, startColor=a(colour, 1),
                                                      endColor=a(colour, 0), startScale=1, endScale=0.4,
                                                      startRotation=[0, 360], rotationSpeed=[-300, 300],
                                                      sortingOrder=3)]))
    return node("Rainbow", [sparkles("#FFFFFF", "#FFD83A", 6, [0.6, 1.8], [0.3, 0.55], 0.5)], children)


def moves_ring():
    layer = "On Top UI"
    return node("Moves Ring", [ring(GOLD, 1.8, life=0.45, grow=(0.35, 1.2), layer=layer)], [
        node("Inner", [ring("#FFFFFF", 1.3, life=0.35, grow=(0.2, 1.0), order=2, layer=layer)]),
        node("Glow", [flash(GOLD_LIGHT, 1.6, life=0.3, alpha=0.8, layer=layer)]),
        node("Sparkles", [sparkles(GOLD_LIGHT, GOLD, 8, [1.2, 2.6], [0.3, 0.5], 0.4, layer=layer)]),
    ])


def marshmallow_explosion():
    return node("Marshmallow Explosion", [
        burst(count=7, speed=[0.6, 1.7], lifetime=[0.4, 0.65], radius=0.2, sprite="puff", size=0.55,
              startColor="#FFFFFFFF", endColor="#FFFFFF00", startScale=0.6, endScale=1.4, startRotation=[-25, 25],
              rotationSpeed=[-60, 60], sortingOrder=2)], [
        node("Flash", [flash(PINK_LIGHT, 1.3)]),
        node("Sugar", [bits(PINK, 8, [1.2, 2.8], [0.3, 0.55], 0.12, gravity=5, order=3)]),
    ])


def chocolate_explosion():
    return node("Chocolate Explosion", [
        burst(count=8, speed=[1.8, 3.8], lifetime=[0.4, 0.7], gravity=9, radius=0.15, sprite="chunk", size=0.3,
              startColor="#FFFFFFFF", endColor="#FFFFFF00", startScale=1, endScale=0.5, startRotation=[0, 360],
              rotationSpeed=[-400, 400], sortingOrder=3)], [
        node("Flash", [flash("#E9B27A", 1.3, alpha=0.8)]),
        node("Cocoa", [bits(COCOA, 12, [1, 3], [0.3, 0.6], 0.13, gravity=6)]),
        node("Ring", [ring(CHOCOLATE, 1.1, alpha=0.7)]),
    ])


def booster_active():
    """Marks the oven's first choice: a golden pulse around the piece until the board takes it away."""
    return node("Booster Active", [
        burst(count=1, speed=[0, 0], lifetime=[0.9, 0.9], loop=True, sprite="glow", size=1.25,
              startColor=a(GOLD, 0.85), endColor=a(GOLD, 0.25), startScale=0.9, endScale=1.1, sortingLayer="Item",
              sortingOrder=-5)], [
        node("Pulse", [burst(count=1, speed=[0, 0], lifetime=[0.9, 0.9], loop=True, sprite="ring", size=1.05,
                             startColor=a(GOLD, 1), endColor=a(GOLD_LIGHT, 0), startScale=0.85, endScale=1.3,
                             sortingOrder=1)]),
        node("Twinkles", [sparkles(GOLD_LIGHT, GOLD, 6, [0.1, 0.4], [0.5, 0.8], 0.32, duration=0.9, loop=True,
                                   radius=0.5)]),
    ])


def prop_effect(name, angle, reach):
    """The rolling-pin booster: a golden band growing across the board from one edge in half a second (the
    board clears the line when it has crossed). Particles leaving one after another at the head's speed
    line up behind it, so the band grows with the head instead of appearing whole."""
    rot = [angle, angle]
    speed = reach / 0.5
    return node(name, [burst(count=44, duration=0.5, speed=[speed, speed], angle=angle, spread=0,
                             lifetime=[0.42, 0.42], sprite="glow", size=0.95, startColor=a(GOLD_LIGHT, 0.95),
                             endColor=a(GOLD, 0), startScale=1, endScale=0.55, sortingOrder=2)], [
        node("Head", [burst(count=1, speed=[speed, speed], angle=angle, spread=0, lifetime=[0.5, 0.5],
                            sprite="streak", size=2.0, startColor=a("#FFD85A", 1), endColor=a(GOLD_LIGHT, 0.6),
                            startRotation=rot, sortingOrder=5)]),
        node("Trail", [sparkles(GOLD, GOLD_LIGHT, 30, [speed * 0.85, speed], [0.3, 0.45], 0.42, angle=angle,
                                spread=6, duration=0.45)]),
        node("Crumbs", [bits(GOLD_DARK, 16, [speed * 0.4, speed * 0.9], [0.3, 0.5], 0.15, gravity=3)
                        | {"angle": angle, "spread": 24, "duration": 0.45}]),
    ])


def star_explode():
    layer = "On Top UI"
    return node("StarExplode", [burst(count=10, speed=[1.5, 3.5], lifetime=[0.45, 0.75], gravity=3, sprite="star",
                                      size=0.36, startColor=a(GOLD, 1), endColor=a(GOLD_LIGHT, 0), startScale=1,
                                      endScale=0.4, startRotation=[0, 360], rotationSpeed=[-300, 300],
                                      sortingOrder=3, layer=layer)], [
        node("Flash", [flash(GOLD_LIGHT, 1.5, life=0.25, layer=layer)]),
        node("Ring", [ring(GOLD, 1.3, layer=layer)]),
    ])


def popup_partical():
    layer = "On Top UI"
    children = [node("Flash", [flash(GOLD_LIGHT, 2.2, life=0.35, layer=layer)]),
                node("Ring", [ring(GOLD, 2.0, life=0.45, layer=layer)])]
    for k, colour in enumerate([PINK, "#5ED99C", "#3A86EC"]):
        children.append(node(f"Confetti {k + 1}", [burst(count=8, speed=[2.5, 5], angle=90, spread=150,
                                                         lifetime=[0.8, 1.2], gravity=6, sprite="confetti", size=0.24,
                                                         startColor=a(colour, 1), endColor=a(colour, 0), startScale=1,
                                                         endScale=0.7, startRotation=[0, 360],
                                                         rotationSpeed=[-600, 600], sortingOrder=2, layer=layer)]))
    return node("PopupPartical", [burst(count=12, speed=[2, 4.5], lifetime=[0.6, 1.0], gravity=4, sprite="star",
                                        size=0.42, startColor=a(GOLD, 1), endColor=a(GOLD_LIGHT, 0), startScale=1,
                                        endScale=0.5, startRotation=[0, 360], rotationSpeed=[-300, 300],
                                        sortingOrder=3, layer=layer)], children)


def tips_partical():
    layer = "On Top UI"
    return node("tipsPartical", [sparkles(GOLD_LIGHT, GOLD, 10, [0.3, 0.9], [0.6, 1.0], 0.36, angle=90, spread=120,
                                          duration=0.6, radius=0.4, layer=layer)], [
        node("Glow", [flash(GOLD_LIGHT, 1.2, life=0.5, alpha=0.6, layer=layer, grow=(0.8, 1.2))]),
    ])


def chain_lightning():
    """Drawn from the rainbow to each new special; the board sets both ends."""
    bolt = line(**{"from": [0, 0], "to": [2, 0]}, segments=10, jitter=0.3, width=0.11, color="#FFFDF2",
                glowWidth=0.65, glowColor=a("#E04FD0", 0.75), lifetime=0.3, fadeOut=0.12, rejitter=0.04,
                sortingOrder=6)
    return node("ChainLightning", [bolt], [
        node("Sparks", [sparkles("#FFFFFF", "#E04FD0", 6, [1, 2.4], [0.2, 0.3], 0.35)]),
    ])


def effects():
    out = {}
    for number, (title, word, pal) in enumerate(COLOURS, start=1):
        out[f"Effects/Cookie Explosion ({title})"] = cookie_explosion(title, word, pal)
        out[f"Effects/Explosion ({title})"] = explosion(title, word, pal)
        out[f"Effects/Striped ({title})"] = striped(title, word, pal)
        out[f"StripeAnim/StripeAnim{number}"] = stripe_anim(number, title, word, pal)
        out[f"StripeAnim/BigStripeAnim{number}"] = big_stripe_anim(number, title, word, pal)
    out["Effects/Rainbow"] = rainbow()
    out["Effects/Moves Ring"] = moves_ring()
    out["Effects/Marshmallow Explosion"] = marshmallow_explosion()
    out["Effects/Chocolate Explosion"] = chocolate_explosion()
    out["Effects/Booster Active"] = booster_active()
    out["Effects/RowPropEffect"] = prop_effect("RowPropEffect", 180, 11)
    out["Effects/ColumnPropEffect"] = prop_effect("ColumnPropEffect", 90, 11)
    out["Effects/StarExplode"] = star_explode()
    out["Effects/PopupPartical"] = popup_partical()
    out["Effects/tipsPartical"] = tips_partical()
    out["Prefabs/ChainLightning"] = chain_lightning()
    return out


# ---------------------------------------------------------------------------------------------
# The gallery scene: a 9 x 11 board, a few cookies for scale, the effects on empty cells.
# ---------------------------------------------------------------------------------------------
COLS, ROWS, PITCH = 9, 11, 0.96


def cell(c, r):
    return [round((c - (COLS - 1) / 2) * PITCH, 3), round(((ROWS - 1) / 2 - r) * PITCH, 3)]


def gallery():
    tiles = []
    for r in range(ROWS):
        for c in range(COLS):
            sprite = "LightTile" if (r + c) % 2 == 0 else "DarkTile"
            tiles.append({"name": f"Tile {c},{r}", "position": cell(c, r), "components": [
                {"type": "SpriteRenderer", "sprite": f"Sprites/Board/TileLayer/{sprite}", "sortingLayer": "tile_layer"}]})
    cookies = []
    for k, (c, r) in enumerate([(0, 0), (8, 0), (0, 10), (8, 10), (4, 0), (4, 10)]):
        cookies.append({"name": f"Cookie {k}", "position": cell(c, r), "components": [
            {"type": "SpriteRenderer", "sprite": f"Sprites/Board/Cookies/{COLOURS[k][1]}", "sortingLayer": "Item"}]})

    entries = []  # (path, (c, r), angle, page, target cell or None)
    for k, (title, _, _) in enumerate(COLOURS):
        entries.append((f"Effects/Cookie Explosion ({title})", (1 + k, 2), 0, 0, None))
        entries.append((f"Effects/Striped ({title})", (1 + k, 4), 0, 0, None))
    for k, (title, _, _) in enumerate(COLOURS[:3]):
        entries.append((f"Effects/Explosion ({title})", (1 + 3 * k, 7), 0, 0, None))
    entries += [("Effects/Marshmallow Explosion", (2, 9), 0, 0, None),
                ("Effects/Chocolate Explosion", (6, 9), 0, 0, None)]
    # Page 1: the stripes: a column, a row, an X, a big column.
    entries += [("StripeAnim/StripeAnim1", (1, 5), 0, 1, None), ("StripeAnim/StripeAnim5", (4, 2), 90, 1, None),
                ("StripeAnim/StripeAnim6", (4, 7), 45, 1, None), ("StripeAnim/StripeAnim6", (4, 7), -45, 1, None),
                ("StripeAnim/BigStripeAnim2", (7, 5), 0, 1, None), ("Effects/Striped (Blue)", (1, 5), 0, 1, None),
                ("Effects/Striped (Red)", (4, 2), 0, 1, None), ("Effects/Striped (Yellow)", (4, 7), 0, 1, None)]
    # Page 2: the rainbow and its lightning, the other bombs, the markers.
    entries += [("Effects/Rainbow", (4, 5), 0, 2, None),
                ("Prefabs/ChainLightning", (4, 5), 0, 2, (1, 2)), ("Prefabs/ChainLightning", (4, 5), 0, 2, (7, 3)),
                ("Prefabs/ChainLightning", (4, 5), 0, 2, (2, 8)), ("Effects/Rainbow", (1, 2), 0, 2, None),
                ("Effects/Rainbow", (7, 3), 0, 2, None), ("Effects/Rainbow", (2, 8), 0, 2, None),
                ("Effects/Explosion (Purple)", (6, 8), 0, 2, None), ("Effects/Booster Active", (7, 1), 0, 2, None),
                ("Effects/Booster Active", (1, 9), 0, 2, None)]
    # Page 3: the row and column boosters, the UI sparkles.
    entries += [("Effects/RowPropEffect", (COLS - 1 + 0.6, 3), 0, 3, None),
                ("Effects/ColumnPropEffect", (5, ROWS - 1 + 0.6), 0, 3, None),
                ("Effects/Moves Ring", (2, 7), 0, 3, None), ("Effects/StarExplode", (7, 7), 0, 3, None),
                ("Effects/PopupPartical", (2, 9), 0, 3, None), ("Effects/tipsPartical", (7, 9), 0, 3, None),
                ("Effects/Cookie Explosion (Green)", (1, 1), 0, 3, None), ("Effects/Explosion (Red)", (8, 5), 0, 3, None)]

    spots, spot_objects, targets = {}, [], []

    def spot(cr):
        key = f"Spot {cr[0]},{cr[1]}"
        if key not in spots:
            spots[key] = True
            spot_objects.append({"name": key, "position": cell(*cr)})
        return "Spots/" + key

    showcase = {"type": "EffectsShowcase", "interval": 1.6, "startDelay": 0.5, "paths": [], "spots": [], "angles": [], "pages": [],
                "targets": []}
    for path, cr, angle, page, target in entries:
        showcase["paths"].append(path)
        showcase["spots"].append(spot(cr))
        showcase["angles"].append(angle)
        showcase["pages"].append(page)
        showcase["targets"].append(spot(target) if target else None)
    return {"objects": [
        {"name": "Main Camera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "orthographicSize": 9.6, "backgroundColor": "#3B0F45"}]},
        {"name": "Background", "components": [{"type": "SpriteRenderer", "sprite": "Sprites/Board/Background",
                                               "sortingLayer": "Background"}]},
        {"name": "Board", "children": tiles + cookies},
        {"name": "Spots", "children": spot_objects},
        {"name": "Showcase", "components": [showcase]},
    ]}


def write(rel, text):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)


def main():
    for name, text in sprites().items():
        write(f"Sprites/Effects/{name}.svg", text)
    for path, tree in effects().items():
        write(path + ".json", json.dumps(tree, indent=1, ensure_ascii=False) + "\n")
    write("Scenes/EffectsGallery.json", json.dumps(gallery(), indent=1, ensure_ascii=False) + "\n")
    print(f"make_effects: {len(sprites())} sprites, {len(effects())} effect templates, 1 scene")


if __name__ == "__main__":
    main()
