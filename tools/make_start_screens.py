#!/usr/bin/env python3
"""Writes the splash screen and level map: their SVG art, templates and scenes.

Run from the repository root: python3 tools/make_start_screens.py
The tuning values (Configure) are copied from the play scene so every first scene carries the same.
"""
import json
import math
import os
import random

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")


def write(path, text):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        f.write(text)


def write_json(path, data):
    write(path, json.dumps(data, ensure_ascii=False, indent=1) + "\n")


# ---------------------------------------------------------------- SVG helpers

def svg(w, h, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            f"<defs>{defs}</defs>{body}</svg>\n")


def vgrad(gid, stops):
    s = "".join(f'<stop offset="{o}%" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops)
    return f'<linearGradient id="{gid}" x1="0%" y1="0%" x2="0%" y2="100%">{s}</linearGradient>'


def rgrad(gid, stops):
    s = "".join(f'<stop offset="{o}%" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops)
    return f'<radialGradient id="{gid}" cx="50%" cy="50%" r="50%">{s}</radialGradient>'


def star_path(cx, cy, r_out, r_in, points=5, rot=-90):
    pts = []
    for k in range(points * 2):
        r = r_out if k % 2 == 0 else r_in
        a = math.radians(rot + k * 180 / points)
        pts.append(f"{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}")
    return "M" + " L".join(pts) + " Z"


def sprinkles(rng, w, h, n, colours, y0=0):
    out = []
    for _ in range(n):
        x, y = rng.uniform(20, w - 20), rng.uniform(y0 + 20, h - 20)
        a = rng.uniform(0, 180)
        c = rng.choice(colours)
        out.append(f'<rect x="{x:.0f}" y="{y:.0f}" width="22" height="7" rx="3.5" fill="{c}" fill-opacity="0.55" '
                   f'transform="rotate({a:.0f} {x + 11:.0f} {y + 3.5:.0f})"/>')
    return "".join(out)


SPRINKLE = ["#ff8fc8", "#ffd36b", "#8fe3ff", "#b6f28a", "#ffffff", "#ff9f6b"]


def cookie_disc(cx, cy, r, base="#e0a257", dark="#a8672c", chips=7, rng=None):
    rng = rng or random.Random(1)
    out = [f'<circle cx="{cx}" cy="{cy + r * 0.08:.0f}" r="{r}" fill="#2a0a26" fill-opacity="0.25"/>',
           f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{dark}"/>',
           f'<circle cx="{cx}" cy="{cy - r * 0.05:.0f}" r="{r * 0.92:.0f}" fill="{base}"/>',
           f'<ellipse cx="{cx - r * 0.3:.0f}" cy="{cy - r * 0.45:.0f}" rx="{r * 0.38:.0f}" ry="{r * 0.16:.0f}" '
           f'fill="#ffffff" fill-opacity="0.28"/>']
    for _ in range(chips):
        a, d = rng.uniform(0, 2 * math.pi), rng.uniform(0.1, 0.7) * r
        out.append(f'<circle cx="{cx + d * math.cos(a):.0f}" cy="{cy + d * math.sin(a):.0f}" '
                   f'r="{r * 0.11:.0f}" fill="#5a2a14"/>')
    return "".join(out)


def pill(w, h, top, bottom, rim, shine=True):
    r = h / 2
    defs = vgrad("face", [(0, top, 1), (100, bottom, 1)])
    body = (f'<rect x="2" y="{h * 0.09:.0f}" width="{w - 4}" height="{h * 0.9:.0f}" rx="{r - 2:.0f}" fill="#1a0519" fill-opacity="0.3"/>'
            f'<rect x="2" y="2" width="{w - 4}" height="{h - 8}" rx="{r - 3:.0f}" fill="{rim}"/>'
            f'<rect x="2" y="2" width="{w - 4}" height="{h - 16}" rx="{r - 6:.0f}" fill="url(#face)"/>')
    if shine:
        body += f'<rect x="{w * 0.14:.0f}" y="{h * 0.1:.0f}" width="{w * 0.72:.0f}" height="{h * 0.2:.0f}" rx="{h * 0.1:.0f}" fill="#ffffff" fill-opacity="0.35"/>'
    return svg(w, h, body, defs)


# ---------------------------------------------------------------- shared art

def make_common_art():
    write("Sprites/Map/button_green.svg", pill(360, 140, "#9be86a", "#3fae3a", "#267a2a"))
    write("Sprites/Map/button_pink.svg", pill(360, 140, "#ff9ccf", "#e0468f", "#9c2363"))
    write("Sprites/Map/pill_dark.svg", svg(300, 90,
        '<rect x="2" y="6" width="296" height="82" rx="41" fill="#1a0519" fill-opacity="0.35"/>'
        '<rect x="2" y="2" width="296" height="80" rx="40" fill="#3a0d38"/>'
        '<rect x="6" y="6" width="288" height="72" rx="36" fill="#5c1a57"/>'
        '<rect x="30" y="10" width="240" height="16" rx="8" fill="#ffffff" fill-opacity="0.12"/>'))
    write("Sprites/Map/coin.svg", svg(100, 100,
        '<circle cx="50" cy="54" r="44" fill="#2a0a26" fill-opacity="0.3"/>'
        '<circle cx="50" cy="50" r="44" fill="#c47a0c"/><circle cx="50" cy="47" r="40" fill="url(#g)"/>'
        '<circle cx="50" cy="47" r="27" fill="none" stroke="#c98a12" stroke-width="5"/>'
        f'<path d="{star_path(50, 48, 16, 7)}" fill="#fff3b0"/>'
        '<ellipse cx="36" cy="24" rx="16" ry="6" fill="#ffffff" fill-opacity="0.5"/>',
        vgrad("g", [(0, "#ffe680", 1), (100, "#f2b01e", 1)])))
    write("Sprites/Map/heart.svg", svg(100, 100,
        '<path d="M50 90 C20 68 6 52 6 33 C6 18 18 8 31 8 C40 8 46 13 50 20 C54 13 60 8 69 8 C82 8 94 18 94 33 C94 52 80 68 50 90 Z" fill="#8c1030"/>'
        '<path d="M50 84 C22 64 11 50 11 34 C11 21 21 13 32 13 C40 13 46 18 50 25 C54 18 60 13 68 13 C79 13 89 21 89 34 C89 50 78 64 50 84 Z" fill="url(#g)"/>'
        '<ellipse cx="31" cy="28" rx="12" ry="7" fill="#ffffff" fill-opacity="0.55" transform="rotate(-30 31 28)"/>',
        vgrad("g", [(0, "#ff7a9a", 1), (100, "#e0244e", 1)])))
    write("Sprites/Map/star_gold.svg", svg(100, 100,
        f'<path d="{star_path(50, 55, 46, 21)}" fill="#2a0a26" fill-opacity="0.3"/>'
        f'<path d="{star_path(50, 50, 46, 21)}" fill="#c77d00"/>'
        f'<path d="{star_path(50, 49, 39, 18)}" fill="url(#g)"/>'
        '<ellipse cx="40" cy="32" rx="10" ry="5" fill="#ffffff" fill-opacity="0.6"/>',
        vgrad("g", [(0, "#fff1a0", 1), (100, "#ffbf1f", 1)])))
    write("Sprites/Map/star_grey.svg", svg(100, 100,
        f'<path d="{star_path(50, 55, 46, 21)}" fill="#2a0a26" fill-opacity="0.25"/>'
        f'<path d="{star_path(50, 50, 46, 21)}" fill="#4a2a48"/>'
        f'<path d="{star_path(50, 49, 39, 18)}" fill="#7a5a78"/>'))
    write("Sprites/Map/slider_track.svg", svg(400, 40,
        '<rect x="0" y="0" width="400" height="40" rx="20" fill="#2a0a26"/>'
        '<rect x="3" y="3" width="394" height="34" rx="17" fill="#4a1746"/>'))
    write("Sprites/Map/slider_fill.svg", svg(400, 40,
        '<rect x="0" y="0" width="400" height="40" rx="20" fill="url(#g)"/>'
        '<rect x="14" y="6" width="372" height="9" rx="4.5" fill="#ffffff" fill-opacity="0.4"/>',
        vgrad("g", [(0, "#ffe680", 1), (100, "#f29a1e", 1)])))
    write("Sprites/Map/slider_fill_pink.svg", svg(400, 40,
        '<rect x="0" y="0" width="400" height="40" rx="20" fill="url(#g)"/>'
        '<rect x="14" y="6" width="372" height="9" rx="4.5" fill="#ffffff" fill-opacity="0.4"/>',
        vgrad("g", [(0, "#ff9cc4", 1), (100, "#e0386e", 1)])))
    write("Sprites/Map/plus.svg", svg(60, 60,
        '<circle cx="30" cy="32" r="27" fill="#1a0519" fill-opacity="0.3"/><circle cx="30" cy="30" r="27" fill="#2f9a32"/>'
        '<circle cx="30" cy="28" r="23" fill="#6ad24a"/><rect x="26" y="14" width="8" height="28" rx="4" fill="#fff"/>'
        '<rect x="16" y="24" width="28" height="8" rx="4" fill="#fff"/>'))
    write("Sprites/Map/close.svg", svg(100, 100,
        '<circle cx="50" cy="54" r="44" fill="#1a0519" fill-opacity="0.3"/><circle cx="50" cy="50" r="44" fill="#a3224f"/>'
        '<circle cx="50" cy="47" r="39" fill="#ee4f85"/>'
        '<path d="M33 30 L67 64 M67 30 L33 64" stroke="#ffffff" stroke-width="11" stroke-linecap="round"/>'))
    write("Sprites/Map/tick.svg", svg(90, 90,
        '<circle cx="45" cy="48" r="40" fill="#1a0519" fill-opacity="0.3"/><circle cx="45" cy="45" r="40" fill="#2f9a32"/>'
        '<circle cx="45" cy="43" r="35" fill="#6ad24a"/>'
        '<path d="M25 45 L40 60 L66 30" fill="none" stroke="#ffffff" stroke-width="10" stroke-linecap="round" stroke-linejoin="round"/>'))
    write("Sprites/Map/lock.svg", svg(100, 110,
        '<path d="M28 50 L28 34 C28 18 38 8 50 8 C62 8 72 18 72 34 L72 50" fill="none" stroke="#d9c4a0" stroke-width="11"/>'
        '<rect x="14" y="46" width="72" height="58" rx="14" fill="#8a5a1c"/>'
        '<rect x="14" y="46" width="72" height="52" rx="14" fill="url(#g)"/>'
        '<circle cx="50" cy="70" r="8" fill="#5a3410"/><rect x="46" y="72" width="8" height="16" rx="4" fill="#5a3410"/>',
        vgrad("g", [(0, "#ffd76b", 1), (100, "#e09a2a", 1)])))


# ---------------------------------------------------------------- splash art

def make_splash_art():
    rng = random.Random(7)
    defs = (vgrad("sky", [(0, "#6a1a63", 1), (55, "#3f0f44", 1), (100, "#22081f", 1)])
            + rgrad("glow", [(0, "#ffb36b", 0.55), (60, "#ff7ab0", 0.15), (100, "#ff7ab0", 0)])
            + vgrad("awn", [(0, "#fff4dc", 1), (100, "#f3d9b0", 1)]))
    body = ['<rect width="1080" height="1920" fill="url(#sky)"/>',
            '<circle cx="540" cy="820" r="760" fill="url(#glow)"/>',
            sprinkles(rng, 1080, 1920, 70, SPRINKLE, 260)]
    # Bakery awning with scalloped stripes.
    stripes = "".join(
        f'<rect x="{k * 120}" y="0" width="60" height="190" fill="#e8467c"/>' for k in range(10))
    scallops = "".join(
        f'<circle cx="{30 + k * 60}" cy="190" r="31" fill="{"#e8467c" if k % 2 == 0 else "#fff4dc"}"/>' for k in range(19))
    body += ['<rect x="0" y="0" width="1080" height="196" fill="#2a0a26" fill-opacity="0.35"/>',
             '<rect x="0" y="0" width="1080" height="186" fill="url(#awn)"/>', stripes, scallops,
             '<rect x="0" y="0" width="1080" height="34" fill="#8c1a4a"/>']
    # Shelf with cookies at the bottom.
    body += ['<rect x="0" y="1660" width="1080" height="260" fill="#2a0a26" fill-opacity="0.4"/>',
             '<rect x="-10" y="1640" width="1100" height="40" rx="16" fill="#a8672c"/>',
             '<rect x="-10" y="1640" width="1100" height="16" rx="8" fill="#e0a257"/>']
    crng = random.Random(3)
    for cx, cy, r in [(120, 1580, 80), (300, 1600, 64), (470, 1575, 86), (660, 1598, 66), (840, 1572, 84),
                      (1000, 1600, 62), (210, 1500, 58), (760, 1498, 56)]:
        body.append(cookie_disc(cx, cy, r, rng=crng))
    write("Sprites/Splash/background.svg", svg(1080, 1920, "".join(body), defs))

    write("Sprites/Splash/title_plate.svg", svg(980, 420,
        '<path d="M40 120 Q490 30 940 120 L940 330 Q490 250 40 330 Z" fill="#2a0a26" fill-opacity="0.35" transform="translate(0 18)"/>'
        '<path d="M0 150 L90 120 L90 330 L0 360 L40 255 Z" fill="#b0325f"/>'
        '<path d="M980 150 L890 120 L890 330 L980 360 L940 255 Z" fill="#b0325f"/>'
        '<path d="M60 110 Q490 20 920 110 L920 320 Q490 240 60 320 Z" fill="#7a1840"/>'
        '<path d="M60 100 Q490 10 920 100 L920 305 Q490 225 60 305 Z" fill="url(#rib)"/>'
        '<path d="M100 118 Q490 40 880 118" fill="none" stroke="#ffffff" stroke-opacity="0.35" stroke-width="10" stroke-linecap="round"/>',
        vgrad("rib", [(0, "#ff8fbc", 1), (100, "#e0407a", 1)])))

    crng = random.Random(11)
    hero = [cookie_disc(300, 300, 170, rng=crng)]
    # A pink macaron and a lemon star beside the big cookie.
    hero.append('<ellipse cx="560" cy="380" rx="150" ry="60" fill="#2a0a26" fill-opacity="0.25"/>'
                '<ellipse cx="560" cy="330" rx="150" ry="62" fill="#c73a78"/><ellipse cx="560" cy="315" rx="146" ry="56" fill="#ff8fc0"/>'
                '<rect x="420" y="318" width="280" height="30" rx="15" fill="#fff4dc"/>'
                '<ellipse cx="560" cy="370" rx="146" ry="52" fill="#ff8fc0"/><ellipse cx="520" cy="290" rx="60" ry="16" fill="#ffffff" fill-opacity="0.4"/>')
    hero.append(f'<path d="{star_path(470, 150, 110, 52, rot=-80)}" fill="#2a0a26" fill-opacity="0.25" transform="translate(0 10)"/>'
                f'<path d="{star_path(470, 150, 110, 52, rot=-80)}" fill="#d99a00"/>'
                f'<path d="{star_path(470, 146, 96, 45, rot=-80)}" fill="url(#lem)"/>'
                '<ellipse cx="440" cy="100" rx="28" ry="12" fill="#ffffff" fill-opacity="0.55"/>')
    write("Sprites/Splash/cookies.svg", svg(760, 500, "".join(hero),
                                            vgrad("lem", [(0, "#fff3a0", 1), (100, "#ffc62e", 1)])))


# ---------------------------------------------------------------- map art

def path_x(k):
    return 540 + 300 * math.sin(math.pi * k / 6)


# Scenery of the map, one theme a block of LockedLevel (30) levels, in this order and then round
# again, so a map of any length has its stretches: (name, dark, light, hill, decor, sprinkles).
def lollipop(tx, y, rng, flip):
    colour = rng.choice(["#ff8fc0", "#8fe3ff", "#b6f28a", "#ffd36b"])
    return (f'<rect x="{tx - 8:.0f}" y="{y - 40:.0f}" width="16" height="110" rx="8" fill="#fff4dc"/>'
            f'<circle cx="{tx:.0f}" cy="{y - 70:.0f}" r="58" fill="#2a0a26" fill-opacity="0.25"/>'
            f'<circle cx="{tx:.0f}" cy="{y - 76:.0f}" r="56" fill="{colour}"/>'
            f'<path d="M{tx - 40:.0f} {y - 80:.0f} Q{tx:.0f} {y - 130:.0f} {tx + 40:.0f} {y - 80:.0f}" '
            f'fill="none" stroke="#ffffff" stroke-opacity="0.6" stroke-width="9" stroke-linecap="round"/>')


def candy_cane(tx, y, rng, flip):
    d = -1 if flip else 1
    stripes = "".join(f'<rect x="{tx - 11:.0f}" y="{y - 90 + k * 34:.0f}" width="22" height="14" fill="#e0405a"/>'
                      for k in range(5))
    return (f'<path d="M{tx:.0f} {y + 80:.0f} L{tx:.0f} {y - 100:.0f} Q{tx:.0f} {y - 150:.0f} {tx + d * 45:.0f} {y - 150:.0f} '
            f'Q{tx + d * 90:.0f} {y - 150:.0f} {tx + d * 90:.0f} {y - 105:.0f}" fill="none" stroke="#fff4f4" '
            f'stroke-width="24" stroke-linecap="round"/>' + stripes +
            f'<ellipse cx="{tx:.0f}" cy="{y + 84:.0f}" rx="60" ry="14" fill="#0a2a20" fill-opacity="0.3"/>')


def cupcake(tx, y, rng, flip):
    icing = rng.choice(["#ffb3d6", "#fff4dc", "#b6f28a", "#8fe3ff"])
    return (f'<path d="M{tx - 50:.0f} {y:.0f} L{tx - 36:.0f} {y + 70:.0f} L{tx + 36:.0f} {y + 70:.0f} L{tx + 50:.0f} {y:.0f} Z" '
            f'fill="#c0702a"/><path d="M{tx - 56:.0f} {y + 2:.0f} Q{tx - 60:.0f} {y - 50:.0f} {tx:.0f} {y - 74:.0f} '
            f'Q{tx + 60:.0f} {y - 50:.0f} {tx + 56:.0f} {y + 2:.0f} Z" fill="{icing}"/>'
            f'<circle cx="{tx:.0f}" cy="{y - 82:.0f}" r="13" fill="#e0405a"/>')


def ice_cream(tx, y, rng, flip):
    scoop = rng.choice(["#ffd9ec", "#fff4dc", "#c8f2d8", "#ffe3a3"])
    return (f'<path d="M{tx - 40:.0f} {y - 10:.0f} L{tx:.0f} {y + 100:.0f} L{tx + 40:.0f} {y - 10:.0f} Z" fill="#e5a13a"/>'
            f'<path d="M{tx - 30:.0f} {y + 10:.0f} L{tx + 25:.0f} {y + 30:.0f} M{tx - 20:.0f} {y + 40:.0f} L{tx + 15:.0f} {y + 55:.0f}" '
            f'stroke="#9c5a14" stroke-width="5"/><circle cx="{tx:.0f}" cy="{y - 40:.0f}" r="50" fill="{scoop}"/>'
            f'<circle cx="{tx - 16:.0f}" cy="{y - 58:.0f}" r="14" fill="#ffffff" fill-opacity="0.6"/>')


def ginger_house(tx, y, rng, flip):
    roof = rng.choice(["#ffffff", "#ffb3d6", "#b6f28a"])
    return (f'<rect x="{tx - 55:.0f}" y="{y - 30:.0f}" width="110" height="100" rx="8" fill="#b5652a"/>'
            f'<path d="M{tx - 72:.0f} {y - 24:.0f} L{tx:.0f} {y - 100:.0f} L{tx + 72:.0f} {y - 24:.0f} Z" fill="#8a4a1e"/>'
            f'<path d="M{tx - 72:.0f} {y - 24:.0f} L{tx:.0f} {y - 100:.0f} L{tx + 72:.0f} {y - 24:.0f}" fill="none" '
            f'stroke="{roof}" stroke-width="12" stroke-linejoin="round"/>'
            f'<rect x="{tx - 16:.0f}" y="{y + 20:.0f}" width="32" height="50" rx="14" fill="#5a2a14"/>'
            f'<rect x="{tx - 44:.0f}" y="{y - 10:.0f}" width="22" height="22" rx="4" fill="#ffe680"/>')


def jelly(tx, y, rng, flip):
    colour = rng.choice(["#ff6f9f", "#6fd2ff", "#9af06f", "#ffd24f", "#c48cff"])
    return (f'<path d="M{tx - 48:.0f} {y + 60:.0f} Q{tx - 52:.0f} {y - 60:.0f} {tx:.0f} {y - 66:.0f} '
            f'Q{tx + 52:.0f} {y - 60:.0f} {tx + 48:.0f} {y + 60:.0f} Z" fill="{colour}" fill-opacity="0.85"/>'
            f'<ellipse cx="{tx - 18:.0f}" cy="{y - 34:.0f}" rx="12" ry="22" fill="#ffffff" fill-opacity="0.5"/>'
            f'<circle cx="{tx + 60:.0f}" cy="{y - 110:.0f}" r="12" fill="#ffffff" fill-opacity="0.3"/>')


def choc_drop(tx, y, rng, flip):
    return (f'<path d="M{tx:.0f} {y - 90:.0f} Q{tx + 10:.0f} {y - 40:.0f} {tx + 52:.0f} {y + 10:.0f} '
            f'Q{tx + 58:.0f} {y + 70:.0f} {tx:.0f} {y + 72:.0f} Q{tx - 58:.0f} {y + 70:.0f} {tx - 52:.0f} {y + 10:.0f} '
            f'Q{tx - 10:.0f} {y - 40:.0f} {tx:.0f} {y - 90:.0f} Z" fill="#5a2a14"/>'
            f'<ellipse cx="{tx - 18:.0f}" cy="{y + 10:.0f}" rx="10" ry="22" fill="#ffffff" fill-opacity="0.25"/>')


MAP_THEMES = [
    ("lollipops", "#4a1147", "#5c1a57", "#7a2a6e", lollipop, SPRINKLE),
    ("mint", "#0f3a36", "#1b5a4e", "#2a7a66", candy_cane, ["#ffffff", "#ff8fa8", "#c8f2d8"]),
    ("cupcakes", "#4a1a2a", "#6a2a3a", "#8a3a4e", cupcake, ["#ffd36b", "#ffb3d6", "#ffffff"]),
    ("ice cream", "#1a2a5a", "#2a4a7a", "#3a5a9a", ice_cream, ["#ffffff", "#ffd9ec", "#fff4dc"]),
    ("gingerbread", "#4a240c", "#6a3a16", "#8a4e20", ginger_house, ["#ffffff", "#ffe680", "#ff8fc0"]),
    ("jelly sea", "#0c1f4a", "#14346a", "#1e4a8a", jelly, ["#6fd2ff", "#ffffff", "#c48cff"]),
    ("chocolate", "#2a1208", "#4a2412", "#6a3a1e", choc_drop, ["#fff4dc", "#ffd36b", "#ff8fc0"]),
]


def map_section_name(theme, k):
    """The first theme keeps the map's original pieces; the others are named by their number."""
    return f"section_{k}" if theme == 0 else f"theme{theme}_section_{k}"


def section_template(theme, k):
    return f"Section{k}" if theme == 0 else f"Theme{theme}Section{k}"


def make_map_art():
    for theme, (_, dark, light, hill, decor, dots) in enumerate(MAP_THEMES):
        # Two pieces per theme, dark-to-light and light-to-dark, so they tile without a seam.
        for idx, (top, bottom) in enumerate([(dark, light), (light, dark)], start=1):
            rng = random.Random(100 + idx + 10 * theme)
            defs = vgrad("bg", [(0, top, 1), (100, bottom, 1)])
            body = ['<rect width="1080" height="1920" fill="url(#bg)"/>', sprinkles(rng, 1080, 1920, 40, dots)]
            # Soft hills and the theme's sweets on both edges.
            for side in (0, 1):
                for k in range(4):
                    y = 240 + k * 480 + rng.uniform(-60, 60)
                    x = 40 if side == 0 else 1040
                    body.append(f'<ellipse cx="{x}" cy="{y:.0f}" rx="190" ry="120" fill="{hill}" fill-opacity="0.55"/>')
                    body.append(decor(x + (50 if side == 0 else -50), y, rng, side == 1))
            write(f"Sprites/Map/{map_section_name(theme, idx)}.svg", svg(1080, 1920, "".join(body), defs))

    level_art = {
        "level_opened": ("#ffe08a", "#e5a13a", "#9c5a14", True),
        "level_current": ("#ffb3d6", "#f0508f", "#9c2363", True),
        "level_locked": ("#9a8aa0", "#6e5a78", "#3e2a48", False),
    }
    for name, (top, bottom, rim, chips) in level_art.items():
        crng = random.Random(5)
        body = ['<circle cx="80" cy="88" r="72" fill="#1a0519" fill-opacity="0.35"/>',
                f'<circle cx="80" cy="80" r="72" fill="{rim}"/>',
                '<circle cx="80" cy="76" r="65" fill="url(#g)"/>',
                '<circle cx="80" cy="76" r="48" fill="#ffffff" fill-opacity="0.12"/>',
                '<ellipse cx="56" cy="40" rx="26" ry="10" fill="#ffffff" fill-opacity="0.45" transform="rotate(-20 56 40)"/>']
        if chips:
            for _ in range(6):
                a, d = crng.uniform(0, 2 * math.pi), crng.uniform(52, 58)
                body.append(f'<circle cx="{80 + d * math.cos(a):.0f}" cy="{76 + d * math.sin(a):.0f}" r="5" fill="#5a2a14" fill-opacity="0.6"/>')
        write(f"Sprites/Map/{name}.svg", svg(160, 160, "".join(body), vgrad("g", [(0, top, 1), (100, bottom, 1)])))

    write("Sprites/Map/tip.svg", svg(130, 130,
        '<circle cx="65" cy="71" r="58" fill="#1a0519" fill-opacity="0.35"/><circle cx="65" cy="65" r="58" fill="#c98a4a"/>'
        '<circle cx="65" cy="62" r="52" fill="#fff4dc"/><circle cx="108" cy="22" r="18" fill="#e0407a"/>'
        '<rect x="104" y="10" width="8" height="16" rx="4" fill="#ffffff"/><circle cx="108" cy="31" r="4" fill="#ffffff"/>'))
    # Crumbs of the trail: a little biscuit with a sugar glint.
    write("Sprites/Map/road_dot.svg", svg(40, 40,
        '<circle cx="20" cy="23" r="15" fill="#1a0519" fill-opacity="0.35"/><circle cx="20" cy="20" r="15" fill="#c98a4a"/>'
        '<circle cx="20" cy="19" r="12" fill="#f2c27a"/><circle cx="15" cy="14" r="4" fill="#ffffff" fill-opacity="0.6"/>'))
    write("Sprites/Map/marker.svg", svg(120, 150,
        '<ellipse cx="60" cy="140" rx="30" ry="8" fill="#1a0519" fill-opacity="0.35"/>'
        '<path d="M60 140 C40 100 12 80 12 52 C12 24 34 6 60 6 C86 6 108 24 108 52 C108 80 80 100 60 140 Z" fill="#9c2363"/>'
        '<path d="M60 130 C42 96 18 78 18 52 C18 28 38 12 60 12 C82 12 102 28 102 52 C102 78 78 96 60 130 Z" fill="url(#g)"/>'
        + cookie_disc(60, 52, 30, rng=random.Random(9)),
        vgrad("g", [(0, "#ff9ccf", 1), (100, "#e0468f", 1)])))
    # The cloud over a locked block: its puffy edge at the bottom, over the block's first levels.
    rng = random.Random(21)
    puffs = []
    for k in range(14):
        x = -40 + k * 90 + rng.uniform(-20, 20)
        puffs.append(f'<circle cx="{x:.0f}" cy="{2600 - rng.uniform(170, 260):.0f}" r="{rng.uniform(110, 170):.0f}" fill="#f3e6ff"/>')
    for k in range(9):
        x = rng.uniform(60, 1020)
        puffs.append(f'<circle cx="{x:.0f}" cy="{rng.uniform(200, 2000):.0f}" r="{rng.uniform(120, 220):.0f}" fill="#ffffff" fill-opacity="0.35"/>')
    write("Sprites/Map/cloud.svg", svg(1080, 2600,
        '<rect x="0" y="0" width="1080" height="2380" fill="url(#g)"/>' + "".join(puffs),
        vgrad("g", [(0, "#d9c2ee", 1), (100, "#f3e6ff", 1)])))
    write("Sprites/Map/find.svg", svg(140, 140,
        '<circle cx="70" cy="76" r="62" fill="#1a0519" fill-opacity="0.35"/><circle cx="70" cy="70" r="62" fill="#9c2363"/>'
        '<circle cx="70" cy="66" r="56" fill="url(#g)"/>'
        '<circle cx="62" cy="60" r="24" fill="none" stroke="#ffffff" stroke-width="10"/>'
        '<path d="M80 78 L100 98" stroke="#ffffff" stroke-width="12" stroke-linecap="round"/>',
        vgrad("g", [(0, "#ff9ccf", 1), (100, "#e0468f", 1)])))
    write("Sprites/Map/chest.svg", svg(140, 130,
        '<ellipse cx="70" cy="122" rx="56" ry="8" fill="#1a0519" fill-opacity="0.35"/>'
        '<rect x="14" y="52" width="112" height="66" rx="12" fill="#7a3a10"/><rect x="18" y="56" width="104" height="56" rx="10" fill="#c0702a"/>'
        '<path d="M14 58 Q14 14 70 14 Q126 14 126 58 Z" fill="#7a3a10"/><path d="M20 56 Q20 20 70 20 Q120 20 120 56 Z" fill="#e08a3a"/>'
        '<rect x="60" y="12" width="20" height="106" fill="#ffd36b"/><rect x="54" y="50" width="32" height="26" rx="6" fill="#ffe680"/>'))
    write("Sprites/Map/panel.svg", svg(300, 300,
        '<rect x="6" y="18" width="288" height="280" rx="56" fill="#1a0519" fill-opacity="0.35"/>'
        '<rect x="6" y="6" width="288" height="284" rx="56" fill="#c98a4a"/>'
        '<rect x="14" y="14" width="272" height="264" rx="48" fill="#fff4dc"/>'
        '<rect x="30" y="30" width="240" height="40" rx="20" fill="#ffffff" fill-opacity="0.5"/>'))
    write("Sprites/Map/slot.svg", svg(200, 200,
        '<circle cx="100" cy="106" r="92" fill="#8a5a2a" fill-opacity="0.35"/><circle cx="100" cy="100" r="92" fill="#e9c79a"/>'
        '<circle cx="100" cy="100" r="80" fill="#f7e3c3"/>'))
    write("Sprites/Map/badge.svg", svg(90, 60,
        '<rect x="2" y="6" width="86" height="52" rx="26" fill="#1a0519" fill-opacity="0.3"/>'
        '<rect x="2" y="2" width="86" height="52" rx="26" fill="#7a1840"/><rect x="6" y="6" width="78" height="44" rx="22" fill="#e0407a"/>'))
    write("Sprites/Map/five_moves.svg", svg(160, 160,
        '<circle cx="80" cy="86" r="70" fill="#1a0519" fill-opacity="0.3"/><circle cx="80" cy="80" r="70" fill="#2a7ad0"/>'
        '<circle cx="80" cy="76" r="63" fill="url(#g)"/>'
        '<path d="M40 80 L80 40 L120 80 L98 80 L98 118 L62 118 L62 80 Z" fill="#ffffff"/>'
        '<ellipse cx="56" cy="42" rx="22" ry="8" fill="#ffffff" fill-opacity="0.5"/>',
        vgrad("g", [(0, "#8fd0ff", 1), (100, "#3a86ec", 1)])))
    write("Sprites/Map/ribbon.svg", pill(640, 150, "#ff8fbc", "#e0407a", "#7a1840"))
    write("Sprites/Map/gm.svg", svg(100, 100,
        '<circle cx="50" cy="54" r="44" fill="#1a0519" fill-opacity="0.3"/><circle cx="50" cy="50" r="44" fill="#3a5a8a"/>'
        '<circle cx="50" cy="47" r="39" fill="#6a9ad0"/><circle cx="50" cy="47" r="16" fill="none" stroke="#ffffff" stroke-width="9"/>'))

    write("Sprites/Map/loading.svg", svg(1080, 1920,
        '<rect width="1080" height="1920" fill="url(#g)"/>' + sprinkles(random.Random(4), 1080, 1920, 60, SPRINKLE)
        + cookie_disc(540, 860, 150, rng=random.Random(2)),
        vgrad("g", [(0, "#5c1a57", 1), (100, "#2b0a29", 1)])))


# ---------------------------------------------------------------- loading tips

def sweet(cx, cy, r, top, bottom, rim, extra=""):
    gid = f"s{cx}_{cy}"
    return (f'<defs>{vgrad(gid, [(0, top, 1), (100, bottom, 1)])}</defs>'
            f'<circle cx="{cx}" cy="{cy + 5}" r="{r}" fill="#1a0519" fill-opacity="0.3"/>'
            f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{rim}"/><circle cx="{cx}" cy="{cy - 3}" r="{r - 5}" fill="url(#{gid})"/>'
            f'{extra}<ellipse cx="{cx - r * 0.35:.0f}" cy="{cy - r * 0.5:.0f}" rx="{r * 0.32:.0f}" ry="{r * 0.14:.0f}" '
            f'fill="#ffffff" fill-opacity="0.5"/>')


def arrow(x, y):
    return (f'<path d="M{x} {y - 14} L{x + 40} {y - 14} L{x + 40} {y - 32} L{x + 74} {y} L{x + 40} {y + 32} '
            f'L{x + 40} {y + 14} L{x} {y + 14} Z" fill="#fff4dc"/>')


def make_loading_tips():
    red = ("#ff8a9a", "#d92b45", "#7e0c20")
    yellow = ("#fff0a0", "#f2c21e", "#a87a00")
    blue = ("#9ccbff", "#3a86ec", "#1f4f9c")
    plate = '<rect x="4" y="4" width="632" height="252" rx="60" fill="#2a0a26" fill-opacity="0.45"/>'
    stripes = "".join(f'<rect x="{468 + k * 22}" y="96" width="10" height="68" rx="5" fill="#ffffff" fill-opacity="0.85"/>'
                      for k in range(3))
    tip1 = plate + "".join(sweet(70 + 80 * k, 130, 34, *red) for k in range(4)) + arrow(380, 130) + sweet(520, 130, 52, *red, stripes)
    rainbow = "".join(f'<circle cx="{520 + 26 * math.cos(a):.0f}" cy="{130 + 26 * math.sin(a):.0f}" r="7" fill="{c}"/>'
                      for a, c in zip([k * 1.047 for k in range(6)], SPRINKLE))
    tip2 = plate + "".join(sweet(52 + 62 * k, 130, 27, *yellow) for k in range(5)) + arrow(370, 130) + \
        sweet(520, 130, 52, "#8a5a3a", "#4a2a14", "#2a1408", rainbow)
    wrapper = ('<path d="M462 130 L440 104 L440 156 Z" fill="#9ccbff"/><path d="M578 130 L600 104 L600 156 Z" fill="#9ccbff"/>')
    tip3 = plate + "".join(sweet(70 + 74 * k, 170, 30, *blue) for k in range(3)) + \
        "".join(sweet(70 + 74 * 2, 170 - 70 * k, 30, *blue) for k in (1, 2)) + arrow(330, 130) + wrapper + sweet(520, 130, 52, *blue)
    for k, body in enumerate([tip1, tip2, tip3], start=1):
        write(f"Sprites/Loading/tip_{k}.svg", svg(640, 260, body))
    write_json("Loading.json", {"spriteAtlas": "Loading", "sprites": [f"Sprites/Loading/tip_{k}" for k in (1, 2, 3)],
                                "spriteNames": [f"loading_tips_{k}" for k in (1, 2, 3)]})


# ---------------------------------------------------------------- template helpers

def rt(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch(inset=(0, 0, 0, 0)):
    l, b, r, t = inset
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [l, b],
            "offsetMax": [-r, -t]}


def img(sprite=None, color=None, raycast=True, **extra):
    c = {"type": "Image"}
    if sprite:
        c["sprite"] = sprite
    if color:
        c["color"] = color
    if not raycast:
        c["raycastTarget"] = False
    c.update(extra)
    return c


def txt(text, size, color="#ffffff", outline="#4a0f40e6", width=4, align="MiddleCenter", key=None, min_size=None):
    c = {"type": "Text", "text": text, "fontSize": size, "color": color, "alignment": align, "raycastTarget": False,
         "bold": True, "bestFit": True, "minSize": min_size or max(16, size // 2), "maxSize": size}
    if outline:
        c["outlineWidth"] = width
        c["outlineColor"] = outline
    out = [c]
    if key:
        out.append({"type": "TextLocalizedHelper", "Key": key})
    return out


def o(name, comps, children=None, active=True):
    node = {"name": name, "components": comps}
    if children:
        node["children"] = children
    if not active:
        node["active"] = False
    return node


def button(name, pos, size, sprite, label=None, label_size=48, anchor=(0.5, 0.5), key=None, extra=None,
           children=None, active=True, outline="#1a4d1acc"):
    kids = list(children or [])
    if label is not None:
        kids.append(o("Label", [stretch((10, 16, 10, 4))] + txt(label, label_size, outline=outline, key=key)))
    comps = [rt(pos, size, anchor), img(sprite), {"type": "Button"}] + (extra or [])
    return o(name, comps, kids, active)


def slider(name, pos, size, fill_sprite, path, anchor=(0.5, 0.5), value=0.5):
    return o(name, [rt(pos, size, anchor), {"type": "Slider", "value": value, "fillRect": path + "/Fill Area/Fill",
                                            "interactable": False, "greyWhenDisabled": False,
                                            "pressedScale": 1}], [
        o("Track", [stretch(), img("Sprites/Map/slider_track", raycast=False, imageType="Sliced", border=[20, 20, 20, 20])]),
        o("Fill Area", [stretch((6, 6, 6, 6))], [
            o("Fill", [stretch(), img(fill_sprite, raycast=False, imageType="Sliced", border=[20, 20, 20, 20])])]),
    ])


def configure_object():
    with open(os.path.join(ROOT, "Scenes", "Play.json"), encoding="utf-8") as f:
        play = json.load(f)
    for obj in play["objects"]:
        if obj.get("name") == "Configure":
            return obj
    raise SystemExit("Play.json has no Configure")


def long_lived_objects():
    # The player record before the lives, which give through it, and before the daily tasks, which read
    # its tables; the sounds as the play scene has them.
    return [configure_object(), o("LevelLoader", [{"type": "LevelLoader"}]), o("GameData", [{"type": "GameData", "commonPopup": "GameData/Common Popup",
                                    "getItemPopup": "GameData/Get Item Popup"}], [
                o("Common Popup", [{"type": "PopupOpener", "popupPrefab": "Prefabs/CommonPopup"}]),
                o("Get Item Popup", [{"type": "PopupOpener", "popupPrefab": "Prefabs/GetItemPopup"}])]),
            o("DailyTask", [{"type": "DailyTask"}]), o("CreateOnlineCD", [{"type": "CreateOnlineCD"}]),
            o("ActionPointManager", [{"type": "ActionPointManager"}]), o("VIPManager", [{"type": "VIPManager"}]),
            o("IAPGoodsGranter", [{"type": "IAPGoodsGranter"}]), {"template": "Prefabs/AudioManager"}]


def camera(colour):
    return {"name": "Main Camera", "position": [0, 0, -10],
            "components": [{"type": "Camera", "orthographicSize": 9.6, "backgroundColor": colour}]}


# ---------------------------------------------------------------- splash scene

def backdrop(sprite):
    """The scene's picture in the part of a wider or taller window the game view leaves free."""
    return o("Window Backdrop", [{"type": "WindowBackdrop", "sprite": sprite}])


def age_tip():
    """The age-rating badge of the start screen; a tap shows the note over everything, another hides it."""
    return o("Age Tip", [stretch(), {"type": "AgeTip", "BG": "Canvas/Age Tip/BG", "Tip": "Canvas/Age Tip/Tip",
                                     "badge": "Canvas/Age Tip/Badge"}], [
        button("Badge", (100, 100), (130, 130), "Sprites/Meta/disc_green", "8+", 56, anchor=(0, 0), key="AgeTip_Badge"),
        o("BG", [stretch(), img(color=[0.1, 0.02, 0.09, 0.7]), {"type": "Button", "pressedScale": 1}], active=False),
        o("Tip", [rt((0, 0), (900, 760)), img("Sprites/Map/panel", raycast=False, imageType="Sliced", border=[80, 80, 80, 80])], [
            o("Title", [rt((0, 290), (760, 100))] + txt("Age rating", 64, "#7a1840", None, key="AgeTip_Title")),
            o("Text", [rt((0, -40), (780, 520))] + txt("", 40, "#7a3a10", None, align="UpperLeft", key="AgeTip_Text"))],
          active=False),
    ])


def make_splash_scene():
    canvas = o("Canvas", [{"type": "Canvas", "sortingOrder": 0}, {"type": "RectTransform"}], [
        o("Background", [stretch(), img("Sprites/Splash/background", raycast=False)]),
        o("Cookies", [rt((0, -20), (760, 500)), img("Sprites/Splash/cookies", raycast=False)]),
        o("Title Plate", [rt((0, -380), (980, 420), anchor=(0.5, 1)), img("Sprites/Splash/title_plate", raycast=False)], [
            o("Title", [rt((0, 30), (760, 180))] + txt("Crumbwise", 150, "#fff8e6", "#6a1436", 8, key="Splash_Title")
              + [{"type": "ShowByLang", "langs": [1000], "show": False}]),
            o("Title CN", [rt((0, 30), (760, 180))] + txt("饼干消消乐", 150, "#fff8e6", "#6a1436", 8)),
        ]),
        o("Tagline", [rt((0, -650), (900, 70), anchor=(0.5, 1))] + txt("A sweet little puzzle bakery", 44, "#ffd9ec", "#2a0a26cc", 3, key="Splash_Tagline")),
        button("Start Button", (0, 640), (520, 190), "Sprites/Map/button_green", "Play", 84, anchor=(0.5, 0),
               key="Splash_Start", extra=[{"type": "SceneTransition", "scene": "Map", "duration": 1.0}]),
        o("Update Label", [rt((0, 640), (800, 120), anchor=(0.5, 0))] + txt("Updating...", 56, key="Splash_Updating"), active=False),
        o("Loading", [rt((0, 400), (600, 60), anchor=(0.5, 0))] + txt("", 40), active=False),
        o("Version", [rt((-30, 30), (400, 50), anchor=(1, 0), pivot=(1, 0))] + txt("", 32, "#ffe8f4", "#2a0a26cc", 2, align="LowerRight")),
        age_tip(),
    ])
    menu = o("ModMenu", [{"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": 500},
                         {"type": "ModMenu", "versionLabel": "Canvas/Version", "startBtn": "Canvas/Start Button",
                          "updateLabel": "Canvas/Update Label", "goTitle": "Canvas/Title Plate/Title CN",
                          "loading": "Canvas/Loading"}])
    write_json("Scenes/Splash.json", {"objects": [camera("#2b0a29"), backdrop("Sprites/Splash/background")]
                                       + long_lived_objects() + [menu, canvas]})
    write_json("Prefabs/MapScene/Loading Image.json",
               o("Loading Image", [stretch(), img("Sprites/Map/loading")], [
                   o("Text", [rt((0, -220), (800, 90))] + txt("Loading...", 64, key="Loading_Text")),
                   o("Tip", [rt((0, -460), (100, 100)), img(raycast=False), {"type": "LoadingTipsRandom", "TipsCount": 3}])]))


# ---------------------------------------------------------------- map templates

def make_map_templates():
    write_json("Prefabs/Map/LevelButton.json", o("Level", [
        rt((0, 0), (160, 160), anchor=(0.5, 0)),
        img("Sprites/Map/level_opened"), {"type": "Button", "pressedScale": 0.9},
        {"type": "UILevel", "background": "", "numberText": "Number", "star1": "Stars/Star1", "star2": "Stars/Star2",
         "star3": "Stars/Star3", "button": "", "openedSprite": "Sprites/Map/level_opened",
         "currentSprite": "Sprites/Map/level_current", "lockedSprite": "Sprites/Map/level_locked",
         "goldStarSprite": "Sprites/Map/star_gold", "greyStarSprite": "Sprites/Map/star_grey"}], [
        o("Number", [rt((0, 4), (140, 90))] + txt("1", 64, "#ffffff", "#5a1436e6", 5)),
        o("Stars", [rt((0, -78), (200, 60))], [
            o("Star1", [rt((-56, 10), (54, 54)), img("Sprites/Map/star_grey", raycast=False)], active=False),
            o("Star2", [rt((0, -4), (60, 60)), img("Sprites/Map/star_grey", raycast=False)], active=False),
            o("Star3", [rt((56, 10), (54, 54)), img("Sprites/Map/star_grey", raycast=False)], active=False),
        ]),
    ]))
    write_json("Prefabs/Map/RoadDot.json", o("Dot", [rt((0, 0), (38, 38), anchor=(0.5, 0)),
                                                    img("Sprites/Map/road_dot", raycast=False)]))
    for theme in range(len(MAP_THEMES)):
        for k in (1, 2):
            write_json(f"Prefabs/Map/{section_template(theme, k)}.json", o(f"Section {k}", [
                rt((0, 0), (1080, 1920), anchor=(0.5, 0), pivot=(0.5, 0)), img(f"Sprites/Map/{map_section_name(theme, k)}"),
                {"type": "MapClick"}]))

    def booster_slot(k, x, icon, name):
        p = f"Panel/Boosters/Booster{k}"
        return o(f"Booster{k}", [rt((x, 0), (220, 300)), img(color=[1, 1, 1, 0]), {"type": "Button"}], [
            o("Slot", [rt((0, 40), (200, 200)), img("Sprites/Map/slot", raycast=False)]),
            o("Icon", [rt((0, 42), (150, 150)), img(icon, raycast=False)]),
            o("Count Frame", [rt((62, -36), (90, 60)), img("Sprites/Map/badge", raycast=False)], [
                o("Count", [stretch((4, 6, 4, 2))] + txt("0", 38, outline=None))]),
            o("Plus", [rt((66, -36), (64, 64)), img("Sprites/Map/plus", raycast=False)], active=False),
            o("Tick", [rt((66, -36), (72, 72)), img("Sprites/Map/tick", raycast=False)], active=False),
            o("Locked", [rt((0, 40), (200, 200)), img("Sprites/Map/slot", color=[0.35, 0.25, 0.4, 0.85], raycast=False)], [
                o("Lock", [rt((0, 0), (90, 100)), img("Sprites/Map/lock", raycast=False)])], active=False),
            # Room for two lines at one size: a long name or "Unlocks at level 10" neither shrinks nor
            # crowds its neighbours.
            o("Label", [rt((0, -126), (240, 92))] + txt(name, 34, "#7a3a10", None, min_size=34)),
        ]), p

    slots = [booster_slot(1, -250, "Sprites/Map/five_moves", "+5 Moves"),
             booster_slot(2, 0, "Sprites/Board/Cookies/rainbow", "Rainbow"),
             booster_slot(3, 250, "Sprites/Board/Cookies/red_bomb_breaker", "Bomb")]
    popup_fields = {"type": "UILevelPopup", "levelText": "Panel/Ribbon/Title", "star1": "Panel/Stars/Star1 Gold",
                    "star2": "Panel/Stars/Star2 Gold", "star3": "Panel/Stars/Star3 Gold",
                    "sceneTransition": "Play Transition", "boosterPopup": "Booster Popup",
                    "playButton": "Panel/Play Button", "closeButton": "Panel/Close Button"}
    for k, (_, p) in enumerate(slots, start=1):
        popup_fields.update({f"booster{k}Button": p, f"booster{k}Tick": p + "/Tick", f"booster{k}Plus": p + "/Plus",
                             f"booster{k}Count": p + "/Count Frame/Count", f"booster{k}CountFrame": p + "/Count Frame",
                             f"booster{k}Icon": p + "/Icon", f"booster{k}Locked": p + "/Locked",
                             f"booster{k}Label": p + "/Label"})
    stars = []
    for k, (x, y, s) in enumerate([(-180, -20, 150), (0, 10, 180), (180, -20, 150)], start=1):
        stars.append(o(f"Star{k}", [rt((x, y), (s, s)), img("Sprites/Map/star_grey", raycast=False)]))
        stars.append(o(f"Star{k} Gold", [rt((x, y), (s, s)), img("Sprites/Map/star_gold", raycast=False)], active=False))
    # The level's targets, as the play scene's target card shows them.
    target_fields = {"type": "UITarget", "isMain": False}
    for k in range(1, 5):
        target_fields.update({f"target{k}": f"Panel/Targets/Slot{k}/Icon", f"target{k}Amount": f"Panel/Targets/Slot{k}/Amount",
                              f"target{k}Tick": f"Panel/Targets/Slot{k}/Tick"})
    target_slots = [o(f"Slot{k}", [rt((0, 0), (150, 170))], [
        o("Plate", [rt((0, 14), (130, 130)), img("Sprites/PlayScene/target_plate", raycast=False)]),
        o("Icon", [rt((0, 14), (100, 100)), img(raycast=False, preserveAspect=True)]),
        o("Amount", [rt((0, -64), (160, 56))] + txt("0", 46, outline="#5a123fe6", width=4)),
        o("Tick", [rt((40, -46), (64, 64)), img("Sprites/PlayScene/tick", raycast=False)], active=False)])
        for k in range(1, 5)]
    write_json("Prefabs/Map/LevelPopup.json", o("Level Popup", [stretch(), {"type": "Popup", "backButton": "Panel/Close Button"}, popup_fields], [
        o("Panel", [rt((0, 0), (940, 1360)), img("Sprites/Map/panel", imageType="Sliced", border=[80, 80, 80, 80])], [
            o("Ribbon", [rt((0, 650), (700, 160)), img("Sprites/Map/ribbon", raycast=False, imageType="Sliced",
                                                     border=[70, 70, 70, 70])], [
                o("Title", [stretch((40, 30, 40, 10))] + txt("Level 1", 80, "#ffffff", "#7a1840e6", 6))]),
            o("Stars", [rt((0, 450), (600, 200))], stars),
            o("Targets Caption", [rt((0, 310), (800, 64))] + txt("Target", 44, "#7a3a10", None, key="Level_Target")),
            o("Targets", [rt((0, 180), (760, 170)), target_fields, {"type": "CenteredRow", "spacing": 175, "width": 760}],
              target_slots),
            o("Caption", [rt((0, 40), (800, 64))] + txt("Choose your boosters", 44, "#7a3a10", None, key="LevelPopup_Boosters")),
            o("Boosters", [rt((0, -170), (800, 320))], [s for s, _ in slots]),
            button("Play Button", (0, -520), (520, 190), "Sprites/Map/button_green", "Play", 84, key="LevelPopup_Play"),
            button("Close Button", (420, 630), (120, 120), "Sprites/Map/close"),
        ]),
        o("Play Transition", [{"type": "SceneTransition", "scene": "Play", "duration": 1.0}]),
        o("Booster Popup", [{"type": "PopupOpener", "popupPrefab": "Prefabs/PlayScene/UIBoosterPopup"}]),
    ]))

    write_json("Prefabs/Map/FiveStarPopup.json", o("Five Star Popup", [
        stretch(), {"type": "Popup", "backButton": "Panel/Close Button"},
        {"type": "FiveStarPopup", "likeButton": "Panel/Like Button", "closeButton": "Panel/Close Button"}], [
        o("Panel", [rt((0, 0), (900, 820)), img("Sprites/Map/panel", imageType="Sliced", border=[80, 80, 80, 80])], [
            o("Title", [rt((0, 270), (760, 120))] + txt("Enjoying Crumbwise?", 70, "#7a1840", None, key="FiveStar_Title")),
            o("Stars", [rt((0, 90), (800, 160))], [
                o(f"Star{k}", [rt((-280 + k * 140, 0), (130, 130)), img("Sprites/Map/star_gold", raycast=False)])
                for k in range(5)]),
            o("Body", [rt((0, -60), (760, 110))] + txt("Give us five stars in the store!", 44, "#7a3a10", None, key="FiveStar_Body")),
            button("Like Button", (0, -250), (520, 170), "Sprites/Map/button_green", "Rate", 72, key="FiveStar_Rate"),
            button("Close Button", (390, 350), (120, 120), "Sprites/Map/close"),
        ])]))

    write_json("Prefabs/Map/MapTipPopup.json", o("Map Tip Popup", [
        stretch(), {"type": "Popup", "backButton": "Panel/Close Button"},
        {"type": "MapTipPopup", "title": "Panel/Title", "icon": "Panel/Icon", "description": "Panel/Description",
         "closeButton": "Panel/Close Button"}], [
        o("Panel", [rt((0, 0), (900, 860)), img("Sprites/Map/panel", imageType="Sliced", border=[80, 80, 80, 80])], [
            o("Title", [rt((0, 300), (760, 110))] + txt("", 66, "#7a1840", None)),
            o("Icon", [rt((0, 80), (260, 260)), img(raycast=False)]),
            o("Description", [rt((0, -200), (760, 260))] + txt("", 44, "#7a3a10", None)),
            button("Close Button", (390, 370), (120, 120), "Sprites/Map/close"),
        ])]))

    write_json("Prefabs/Map/QuitPopup.json", o("Quit Popup", [
        stretch(), {"type": "Popup", "backButton": "Panel/No Button"},
        {"type": "QuitPopup", "yesButton": "Panel/Yes Button", "noButton": "Panel/No Button"}], [
        o("Panel", [rt((0, 0), (860, 620)), img("Sprites/Map/panel", imageType="Sliced", border=[80, 80, 80, 80])], [
            o("Title", [rt((0, 160), (740, 160))] + txt("Quit?", 68, "#7a1840", None, key="QuitPopup_Title")),
            button("No Button", (-190, -150), (340, 150), "Sprites/Map/button_green", "Play on", 52,
                   key="QuitPopup_No"),
            button("Yes Button", (190, -150), (340, 150), "Sprites/Map/button_pink", "Quit", 52, key="QuitPopup_Yes",
                   outline="#6e1a44cc"),
        ])]))

    stars_row = []
    for k in (1, 2, 3):
        stars_row.append(o(f"Grey{k}", [rt((60 + 90 * k, 0), (80, 80), anchor=(0, 0.5)), img("Sprites/Map/star_grey", raycast=False)]))
        stars_row.append(o(f"Gold{k}", [rt((60 + 90 * k, 0), (80, 80), anchor=(0, 0.5)), img("Sprites/Map/star_gold", raycast=False)], active=False))
    write_json("Prefabs/Map/NeedStarItem.json", o("Need Star Item", [
        rt((0, 0), (760, 150), anchor=(0.5, 1)), img("Sprites/Map/slot", color=[1, 0.94, 0.86, 1], imageType="Sliced",
                                                   border=[70, 70, 70, 70]), {"type": "Button", "pressedScale": 0.97},
        {"type": "NeedStarItem", "levelText": "Level/Number", "greyStar1": "Grey1", "greyStar2": "Grey2",
         "greyStar3": "Grey3", "goldStar1": "Gold1", "goldStar2": "Gold2", "goldStar3": "Gold3"}], [
        o("Level", [rt((80, 0), (120, 120), anchor=(0, 0.5)), img("Sprites/Map/level_opened", raycast=False)], [
            o("Number", [stretch((8, 12, 8, 8))] + txt("1", 52, outline="#5a1436e6", width=4))]),
    ] + stars_row + [
        o("Play", [rt((-110, 0), (170, 90), anchor=(1, 0.5)), img("Sprites/Map/button_green", raycast=False)], [
            o("Label", [stretch((6, 12, 6, 4))] + txt("Play", 40, outline="#1a4d1acc", key="LevelPopup_Play"))]),
    ]))
    write_json("Prefabs/Map/NeedStarPopup.json", o("Need Star Popup", [
        stretch(), {"type": "Popup", "backButton": "Panel/Close Button"},
        {"type": "NeedStarPopup", "content": "Panel/List/Viewport/Content", "itemTemplate": "Prefabs/Map/NeedStarItem",
         "emptyTip": "Panel/Empty", "closeButton": "Panel/Close Button", "rowHeight": 170}], [
        o("Panel", [rt((0, 0), (900, 1300)), img("Sprites/Map/panel", imageType="Sliced", border=[80, 80, 80, 80])], [
            o("Title", [rt((0, 560), (700, 110))] + txt("More stars to win", 64, "#7a1840", None, key="NeedStarPopup_Title")),
            o("List", [rt((0, -40), (800, 1040)), img(color=[1, 1, 1, 0]),
                       {"type": "ScrollView", "content": "Panel/List/Viewport/Content", "viewport": "Panel/List/Viewport",
                        "horizontal": False, "vertical": True}], [
                o("Viewport", [stretch(), {"type": "RectMask2D"}], [
                    o("Content", [rt((0, 0), (800, 0), anchor=(0.5, 1), pivot=(0.5, 1))])])]),
            o("Empty", [rt((0, 0), (760, 200))] + txt("Every level has three stars!", 48, "#7a3a10", None, key="NeedStarPopup_full_tip"),
              active=False),
            button("Close Button", (390, 590), (120, 120), "Sprites/Map/close"),
        ])]))

    gm_labels = ["Clear all", "Open 9", "Open 29", "Open 100", "Open all", "Open +10", "Coins & coupons", "3 stars"]
    # Wide buttons with room round their words: the longest label fits at one size with the others.
    gm_buttons = [button(f"Command {k}", (-215 + 430 * (k % 2), 330 - 150 * (k // 2)), (410, 124),
                         "Sprites/Map/button_pink", label, 38, outline="#6e1a44cc") for k, label in enumerate(gm_labels)]
    write_json("Prefabs/Map/GMPopup.json", o("GM Popup", [
        stretch(), {"type": "Popup", "backButton": "Panel/Close Button"},
        {"type": "GMPanel", "commandButtons": [f"Panel/Command {k}" for k in range(len(gm_labels))],
         "closeButton": "Panel/Close Button"}], [
        o("Panel", [rt((0, 0), (940, 1100)), img("Sprites/Map/panel", imageType="Sliced", border=[80, 80, 80, 80])], [
            o("Title", [rt((0, 470), (700, 100))] + txt("GM", 70, "#7a1840", None))] + gm_buttons + [
            button("Close Button", (410, 490), (120, 120), "Sprites/Map/close")])]))


# ---------------------------------------------------------------- map scene

def map_tip(level):
    return o(f"Tip {level}", [rt((0, 0), (130, 130), anchor=(0.5, 0)), img("Sprites/Map/tip"), {"type": "Button"},
                              {"type": "MapTip", "level": level, "icon": f"Canvas/Map/Viewport/Content/Tip {level}/Icon"}], [
        o("Icon", [rt((0, 6), (84, 84)), img("Sprites/Board/Cookies/rainbow", raycast=False)])])


def make_map_scene():
    top = [
        o("Coin Bar", [rt((-300, -110), (300, 90), anchor=(0.5, 1)), img("Sprites/Map/pill_dark"), {"type": "Button"}], [
            o("Icon", [rt((-130, 0), (100, 100)), img("Sprites/Map/coin"), {"type": "Button", "pressedScale": 1}]),
            o("Text", [rt((20, 0), (180, 70))] + txt("0", 50, outline="#2a0a26cc", width=3)),
        ]),
        o("AP Bar", [rt((40, -110), (340, 90), anchor=(0.5, 1)), img("Sprites/Map/pill_dark"), {"type": "Button"}], [
            slider("Slider", (30, 0), (240, 40), "Sprites/Map/slider_fill_pink", "Canvas/Top/AP Bar/Slider"),
            o("Icon", [rt((-150, 0), (104, 104)), img("Sprites/Map/heart", raycast=False)]),
            o("Text", [rt((30, 0), (220, 70))] + txt("30/30", 46, outline="#2a0a26cc", width=3)),
            o("Infinite Icon", [rt((-150, 0), (60, 60)), img("Sprites/Map/star_gold", raycast=False)], active=False),
            o("Infinite Text", [rt((30, 0), (220, 70))] + txt("00:00:00", 42, outline="#2a0a26cc", width=3), active=False),
            o("Add", [rt((120, -70), (160, 70))] + txt("+5", 54, "#b6f28a", "#1a4d1ae6", 4), active=False),
        ]),
        # The stars of the current ten levels; the star rewards open from the button over it.
        o("Star Bar", [rt((380, -110), (250, 90), anchor=(0.5, 1)), img("Sprites/Map/pill_dark", raycast=False)], [
            slider("Slider", (25, 0), (170, 36), "Sprites/Map/slider_fill", "Canvas/Top/Star Bar/Slider"),
            o("Icon", [rt((-100, 0), (96, 96)), img("Sprites/Map/star_gold", raycast=False)]),
            o("Text", [rt((25, 0), (170, 70))] + txt("0/30", 42, outline="#2a0a26cc", width=3)),
            o("Button", [stretch(), img(color=[1, 1, 1, 0]), {"type": "Button"}], active=False),
        ]),
    ]
    def glyph(sprite, size=96):
        return o("Glyph", [rt((0, 6), (size, size)), img(sprite, raycast=False)])

    def red_point():
        return o("Red Point", [rt((48, 48), (44, 44)), img("Sprites/Meta/red_point", raycast=False)], active=False)

    side = [
        button("Chest Button", (110, 560), (170, 170), "Sprites/Meta/chest_airdrop", anchor=(0, 0), active=False),
        # Where the chest comes back: its countdown shows while the chest is away.
        o("Chest Time", [rt((110, 560), (200, 56), anchor=(0, 0))] + txt("07:00", 40, outline="#2a0a26cc", width=3),
          active=False),
        button("Daily Task Button", (110, 1500), (130, 130), "Sprites/Map/chest", anchor=(0, 0), active=False),
        button("Wheel Button", (110, 1340), (130, 130), "Sprites/Map/coin", anchor=(0, 0), active=False),
        button("Inventory Button", (110, 1180), (140, 140), "Sprites/Meta/disc_caramel", anchor=(0, 0),
               children=[glyph("Sprites/Meta/bag", 104)], active=False),
        button("Mail Button", (110, 1020), (140, 140), "Sprites/Meta/disc_blue", anchor=(0, 0),
               extra=[{"type": "MailRedPoint", "dot": "Canvas/Side/Mail Button/Red Point"}],
               children=[glyph("Sprites/Meta/icon_mail", 100), red_point()], active=False),
        button("Daily Reward Button", (110, 860), (140, 140), "Sprites/Meta/disc_pink", anchor=(0, 0),
               children=[glyph("Sprites/Meta/icon_calendar", 100), red_point()], active=False),
        button("Settings Button", (-110, 1500), (140, 140), "Sprites/Meta/disc_blue", anchor=(1, 0),
               children=[glyph("Sprites/Meta/icon_settings", 90)], active=False),
        button("Shop Button", (-110, 1340), (130, 130), "Sprites/Map/coin", anchor=(1, 0), active=False),
        button("Gift Button", (-110, 1180), (130, 130), "Sprites/Map/chest", anchor=(1, 0), active=False),
        button("Feedback Button", (-110, 1020), (130, 130), "Sprites/Map/slot", anchor=(1, 0), active=False, children=[
            o("Red Point", [rt((45, 45), (36, 36)), img("Sprites/Map/badge", raycast=False)], active=False)]),
        button("Ad Button", (-110, 860), (140, 140), "Sprites/Meta/disc_green", anchor=(1, 0), active=False,
               extra=[{"type": "AdButton", "timeText": "Canvas/Side/Ad Button/Time", "coin": "Canvas/Side/Ad Button/Coin"}],
               children=[glyph("Sprites/Meta/icon_video", 84),
                         o("Coin", [rt((44, -44), (64, 64)), img("Sprites/Map/coin", raycast=False)]),
                         o("Time", [rt((0, -90), (200, 56))] + txt("05:00", 40, outline="#2a0a26cc", width=3), active=False)]),
        # TV mode's house ad: the button hides itself where house ads may not show.
        button("House Ad Button", (-110, 700), (140, 140), "Sprites/Meta/disc_pink", anchor=(1, 0),
               extra=[{"type": "PellowAdButton", "coins": 10}], children=[glyph("Sprites/UI/icon_house_ad", 96)]),
        button("GM Button", (-90, 240), (110, 110), "Sprites/Map/gm", anchor=(1, 0), active=False),
        button("Find Button", (-110, 420), (150, 150), "Sprites/Map/find", anchor=(1, 0), active=False),
    ]
    content_path = "Canvas/Map/Viewport/Content"
    # The formula places the mask at its level's height less 1.4 heights: the pivot puts its
    # bottom edge just over the last level of the block, hiding the next one.
    cloud = o("Cloud", [rt((0, 0), (1080, 2600), anchor=(0.5, 0), pivot=(0.5, -1.435)), img("Sprites/Map/cloud")], [
        o("Lock", [rt((0, 800), (130, 144), anchor=(0.5, 0)), img("Sprites/Map/lock", raycast=False)]),
        o("Levels", [rt((0, 650), (700, 100), anchor=(0.5, 0))] + txt("LV31-LV60", 72, "#7a1840", None)),
        slider("Slider", (0, 540), (560, 64), "Sprites/Map/slider_fill", content_path + "/Cloud/Slider", anchor=(0.5, 0), value=0),
        o("Stars", [rt((0, 540), (300, 60), anchor=(0.5, 0))] + txt("0/85", 46, outline="#2a0a26cc", width=3)),
        o("Hint", [rt((0, 430), (760, 80), anchor=(0.5, 0))] + txt("Collect stars to open the next levels", 42, "#7a3a10", None, key="Map_Cloud_Hint")),
    ], active=False)
    canvas = o("Canvas", [{"type": "Canvas", "sortingOrder": 0}, {"type": "RectTransform"}], [
        o("Map", [stretch(), img(color=[0.29, 0.07, 0.28, 1]),
                  {"type": "ScrollView", "content": content_path, "viewport": "Canvas/Map/Viewport",
                   "horizontal": False, "vertical": True, "movementType": "Elastic", "decelerationRate": 0.135},
                  {"type": "MapClick"}], [
            o("Viewport", [stretch(), {"type": "RectMask2D"}], [
                o("Content", [rt((0, 0), (1080, 1920), anchor=(0.5, 0), pivot=(0.5, 0))], [
                    o("Levels", [rt((0, 0), (1080, 10), anchor=(0.5, 0), pivot=(0.5, 0))], [
                        o("Road", [rt((0, 0), (1080, 10), anchor=(0.5, 0), pivot=(0.5, 0))]),
                    ]),
                ] + [map_tip(level) for level in (7, 13, 20, 41)] + [
                    cloud,
                    button("Level Chest", (0, 0), (120, 110), "Sprites/Map/chest", anchor=(0.5, 0), active=False),
                    o("Marker", [rt((0, 0), (110, 138), anchor=(0.5, 0), pivot=(0.5, 0.08)), img("Sprites/Map/marker", raycast=False)]),
                ]),
            ]),
        ]),
        o("Top", [stretch()], top),
        o("Side", [stretch()], side),
    ])
    openers = {
        "levelPopup": "Prefabs/Map/LevelPopup", "ratingPopup": "Prefabs/Map/FiveStarPopup",
        "gmPopup": "Prefabs/Map/GMPopup", "mapTipPopup": "Prefabs/Map/MapTipPopup",
        "shopPopup": "Prefabs/Map/ShopPopup", "wheelPopup": "Prefabs/Map/LuckySpinPopup",
        "inventoryPopup": "Prefabs/Map/PackagePopup", "dailyTaskPopup": "Prefabs/Map/DailyTaskPopup",
        "cheastPopup": "Prefabs/Map/CheastPopup", "settingsPopup": "Prefabs/Map/SettingPopup",
        "dailyRewardPopup": "Prefabs/Map/DailyRewardsPopup", "mailPopup": "Prefabs/Map/MailPopup",
        "apPopup": "Prefabs/ActionPointPopup", "starRewardsPopup": "Prefabs/Map/StarsPopup",
        "levelCheastPopup": "Prefabs/Map/LevelCheastPopup", "watchAdPopup": "Prefabs/Map/WatchAdPopup",
        "quitPopup": "Prefabs/Map/QuitPopup",
    }
    fields = {
        "type": "MapScene", "content": content_path, "scrollRect": "Canvas/Map",
        "levelContainer": content_path + "/Levels", "levelTemplate": "Prefabs/Map/LevelButton",
        "roadDotTemplate": "Prefabs/Map/RoadDot", "sectionTemplates": [f"Prefabs/Map/{section_template(t, k)}" for t in range(len(MAP_THEMES)) for k in (1, 2)],
        "sectionsPerTheme": 2,
        "sectionHeight": 1920, "containerOffset": -800, "firstLevelY": 1140, "levelSpacing": 250,
        "pathAmplitude": 280, "levelsPerTurn": 6, "topMargin": 1400, "roadDotsBetween": 5, "canvasHeight": 1920,
        "coinText": "Canvas/Top/Coin Bar/Text", "coinBtn": "Canvas/Top/Coin Bar",
        "apText": "Canvas/Top/AP Bar/Text", "apSlider": "Canvas/Top/AP Bar/Slider", "apBtn": "Canvas/Top/AP Bar",
        "infiniteText": "Canvas/Top/AP Bar/Infinite Text", "infiniteIcon": "Canvas/Top/AP Bar/Infinite Icon",
        "apAddLabel": "Canvas/Top/AP Bar/Add", "starSlider": "Canvas/Top/Star Bar/Slider",
        "starsBtn": "Canvas/Top/Star Bar/Button", "starText": "Canvas/Top/Star Bar/Text", "topBarBottom": 200, "gmGesture": "Canvas/Top/Coin Bar/Icon",
        "playerMarker": content_path + "/Marker", "findBtn": "Canvas/Side/Find Button",
        "cloudMask": content_path + "/Cloud", "lockLevelText": content_path + "/Cloud/Levels",
        "lockStarText": content_path + "/Cloud/Stars", "lockSlider": content_path + "/Cloud/Slider",
        "cheastBtn": "Canvas/Side/Chest Button", "cheastTimeText": "Canvas/Side/Chest Time",
        "levelCheastBtn": content_path + "/Level Chest", "feedbackBtn": "Canvas/Side/Feedback Button",
        "feedbackRedPoint": "Canvas/Side/Feedback Button/Red Point", "mapAdBtn": "Canvas/Side/Ad Button",
        "shopBtn": "Canvas/Side/Shop Button", "giftBtn": "Canvas/Side/Gift Button",
        "dailyTaskBtn": "Canvas/Side/Daily Task Button", "wheelBtn": "Canvas/Side/Wheel Button",
        "settingsBtn": "Canvas/Side/Settings Button", "inventoryBtn": "Canvas/Side/Inventory Button",
        "dailyRewardBtn": "Canvas/Side/Daily Reward Button",
        "dailyRewardRedPoint": "Canvas/Side/Daily Reward Button/Red Point",
        "mailBtn": "Canvas/Side/Mail Button", "gmBtn": "Canvas/Side/GM Button",
    }
    children = []
    for field, prefab in openers.items():
        name = field[0].upper() + field[1:]
        children.append(o(name, [{"type": "PopupOpener", "popupPrefab": prefab}]))
        fields[field] = "MapScene/" + name
    scene = o("MapScene", [fields, {"type": "DailyRewards"}], children)
    fly_back = o("PlayerFlyBack", [{"type": "PlayerFlyBack"}])
    # The map's own tune; the music switch acts on it at once.
    map_music = o("BackgroundMusic", [{"type": "AudioSource", "clip": "Sounds/Music/MapMusic", "loop": True, "music": True,
                                       "playOnAwake": True}, {"type": "BackgroundMusic"}])
    # The map's tutorial: the pre-level booster steps that the level popup shows (levels 10, 20, 23).
    help_ = o("Help", [{"type": "Help", "onMap": True}])
    write_json("Scenes/Map.json", {"objects": [camera("#4a1147"), backdrop("Sprites/Map/section_1")]
                                    + long_lived_objects() + [map_music, fly_back, canvas, scene, help_]})


if __name__ == "__main__":
    make_common_art()
    make_splash_art()
    make_map_art()
    make_loading_tips()
    make_splash_scene()
    make_map_templates()
    make_map_scene()
