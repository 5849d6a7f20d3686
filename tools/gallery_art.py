#!/usr/bin/env python3
"""Writes the widget gallery's SVG sprites into assets/Sprites/Gallery.

Bakery style: a deep berry-purple backdrop, a cream-and-caramel tray, glossy cookies that each have
their own silhouette. Gradients use percentages or user-space units, which SDL_image's SVG reader
understands; there is no <text>, which it ignores.
"""
import math
import os
import random

OUT = os.path.join(os.path.dirname(__file__), "..", "assets", "Sprites", "Gallery")


def svg(w, h, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f"<defs>{defs}</defs>\n{body}\n</svg>\n")


def vgrad(gid, stops):
    s = "".join(f'<stop offset="{o}%" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops)
    return f'<linearGradient id="{gid}" x1="0%" y1="0%" x2="0%" y2="100%">{s}</linearGradient>'


def rgrad(gid, stops, cx=50, cy=40, r=60):
    s = "".join(f'<stop offset="{o}%" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops)
    return f'<radialGradient id="{gid}" cx="{cx}%" cy="{cy}%" r="{r}%" fx="{cx}%" fy="{cy}%">{s}</radialGradient>'


def write(name, text):
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(text)


def background():
    rnd = random.Random(7)
    w, h = 1440, 1920
    defs = vgrad("bg", [(0, "#6e2163", 1), (55, "#471343", 1), (100, "#2b0a29", 1)])
    body = [f'<rect width="{w}" height="{h}" fill="url(#bg)"/>']
    for _ in range(14):  # soft bokeh
        x, y, r = rnd.uniform(0, w), rnd.uniform(0, h), rnd.uniform(60, 220)
        body.append(f'<circle cx="{x:.0f}" cy="{y:.0f}" r="{r:.0f}" fill="#f7b6e6" fill-opacity="0.05"/>')
    colours = ["#ffd6f0", "#ffe59a", "#a8f0d8", "#b9d4ff", "#ffb3a7"]
    for _ in range(70):  # sprinkles
        x, y = rnd.uniform(20, w - 20), rnd.uniform(20, h - 20)
        a = rnd.uniform(0, 180)
        c = rnd.choice(colours)
        body.append(f'<rect x="{x - 14:.0f}" y="{y - 4:.0f}" width="28" height="8" rx="4" fill="{c}" '
                    f'fill-opacity="0.16" transform="rotate({a:.0f} {x:.0f} {y:.0f})"/>')
    write("background", svg(w, h, "\n".join(body), defs))


def tray():
    # A caramel tray for 4 x 3 cells of 96 px with a 28 px rim.
    w, h = 4 * 96 + 56, 3 * 96 + 56
    defs = vgrad("rim", [(0, "#e7a55a", 1), (100, "#a8602a", 1)]) + vgrad("bed", [(0, "#8d4d22", 1), (100, "#6f3a19", 1)])
    body = f'''<rect x="6" y="12" width="{w - 12}" height="{h - 14}" rx="34" fill="#1a0519" fill-opacity="0.35"/>
<rect x="2" y="2" width="{w - 4}" height="{h - 8}" rx="32" fill="url(#rim)"/>
<rect x="6" y="5" width="{w - 12}" height="14" rx="7" fill="#ffe0b0" fill-opacity="0.45"/>
<rect x="22" y="22" width="{w - 44}" height="{h - 48}" rx="16" fill="url(#bed)"/>'''
    write("tray", svg(w, h, body, defs))


def tile(name, top, bottom):
    defs = vgrad("t", [(0, top, 1), (100, bottom, 1)])
    body = '''<rect x="2" y="2" width="92" height="92" rx="14" fill="url(#t)"/>
<rect x="8" y="6" width="80" height="10" rx="5" fill="#ffffff" fill-opacity="0.25"/>'''
    write(name, svg(96, 96, body, defs))


def gloss(cx, cy, rx, ry, rot=-20, a=0.55):
    return (f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="#ffffff" fill-opacity="{a}" '
            f'transform="rotate({rot} {cx} {cy})"/>')


def shadow(cy=84, rx=34):
    return f'<ellipse cx="48" cy="{cy}" rx="{rx}" ry="7" fill="#2a0a1e" fill-opacity="0.35"/>'


def blue():  # round macaron, side view: two shells and a cream filling
    defs = (vgrad("shell", [(0, "#9fd0ff", 1), (100, "#3f7fd6", 1)])
            + vgrad("shell2", [(0, "#7ab6f5", 1), (100, "#2f63b8", 1)]))
    body = shadow(86, 36) + '''
<path d="M12 56 Q12 80 48 82 Q84 80 84 56 Z" fill="url(#shell2)"/>
<rect x="12" y="44" width="72" height="14" rx="7" fill="#fff4e2"/>
<path d="M14 42 Q14 48 20 48 L76 48 Q82 48 82 42 Z" fill="#cfe6ff"/>
<path d="M12 44 Q12 12 48 12 Q84 12 84 44 Q84 48 78 48 L18 48 Q12 48 12 44 Z" fill="url(#shell)"/>
''' + gloss(34, 24, 14, 6)
    write("cookie_blue", svg(96, 96, body, defs))


def hexagon(cx, cy, r):
    return " ".join(f"{cx + r * math.cos(math.radians(60 * i - 90)):.1f},{cy + r * math.sin(math.radians(60 * i - 90)):.1f}"
                    for i in range(6))


def green():  # hexagonal mint
    defs = rgrad("mint", [(0, "#c8ffe6", 1), (60, "#46c98a", 1), (100, "#1f8a5a", 1)], 40, 35, 70)
    body = shadow(86, 32) + f'''
<polygon points="{hexagon(48, 46, 40)}" fill="#1b7a4f" stroke="#1b7a4f" stroke-width="8" stroke-linejoin="round"/>
<polygon points="{hexagon(48, 44, 38)}" fill="url(#mint)" stroke="#3fbf82" stroke-width="6" stroke-linejoin="round"/>
<polygon points="{hexagon(48, 44, 22)}" fill="none" stroke="#e9fff4" stroke-opacity="0.7" stroke-width="4" stroke-linejoin="round"/>
''' + gloss(32, 24, 12, 6)
    write("cookie_green", svg(96, 96, body, defs))


def orange():  # rounded-square biscuit with docking holes
    defs = vgrad("bis", [(0, "#ffc070", 1), (100, "#e0761e", 1)])
    holes = "".join(f'<circle cx="{x}" cy="{y}" r="3.2" fill="#a34d0e" fill-opacity="0.75"/>'
                    for x in (34, 48, 62) for y in (34, 48, 62))
    body = shadow(86, 36) + '''
<rect x="10" y="12" width="76" height="72" rx="18" fill="#b8561a"/>
<rect x="10" y="8" width="76" height="72" rx="18" fill="url(#bis)"/>
<rect x="18" y="16" width="60" height="56" rx="12" fill="none" stroke="#ffe0b0" stroke-opacity="0.6" stroke-width="3"/>
''' + holes + gloss(30, 20, 12, 5)
    write("cookie_orange", svg(96, 96, body, defs))


def purple():  # jelly drop with sugar crystals
    defs = rgrad("jelly", [(0, "#f0b8ff", 1), (55, "#a040d0", 1), (100, "#5e1a8a", 1)], 40, 45, 65)
    sugar = "".join(f'<rect x="{x}" y="{y}" width="3" height="3" fill="#ffffff" fill-opacity="0.7" transform="rotate(30 {x} {y})"/>'
                    for x, y in ((36, 52), (56, 60), (46, 70), (62, 46), (30, 64), (52, 40)))
    body = shadow(86, 30) + '''
<path d="M48 6 C60 24 82 40 82 58 C82 76 66 84 48 84 C30 84 14 76 14 58 C14 40 36 24 48 6 Z" fill="url(#jelly)"/>
<path d="M48 6 C60 24 82 40 82 58 C82 76 66 84 48 84" fill="none" stroke="#4a126e" stroke-opacity="0.35" stroke-width="4"/>
''' + sugar + gloss(34, 46, 8, 14, 20, 0.5)
    write("cookie_purple", svg(96, 96, body, defs))


def red():  # heart-shaped strawberry cookie with seeds
    defs = rgrad("berry", [(0, "#ff9a9a", 1), (55, "#e8303f", 1), (100, "#a3121f", 1)], 38, 35, 70)
    seeds = "".join(f'<ellipse cx="{x}" cy="{y}" rx="2" ry="3" fill="#ffe27a"/>'
                    for x, y in ((34, 38), (48, 46), (62, 38), (40, 56), (56, 56), (48, 66), (28, 28), (68, 28)))
    body = shadow(88, 30) + '''
<path d="M48 84 C30 70 8 56 8 34 C8 20 18 10 30 10 C38 10 45 15 48 22 C51 15 58 10 66 10 C78 10 88 20 88 34 C88 56 66 70 48 84 Z" fill="url(#berry)" stroke="#8e1020" stroke-width="3" stroke-linejoin="round"/>
''' + seeds + gloss(26, 24, 10, 5, -30)
    write("cookie_red", svg(96, 96, body, defs))


def star_points(cx, cy, r1, r2, n=5):
    pts = []
    for i in range(2 * n):
        r = r1 if i % 2 == 0 else r2
        a = math.radians(-90 + 180 * i / n)
        pts.append(f"{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}")
    return " ".join(pts)


def yellow():  # star-shaped lemon cookie
    defs = rgrad("lemon", [(0, "#fff7c0", 1), (55, "#ffd23a", 1), (100, "#e09a00", 1)], 45, 40, 65)
    body = shadow(86, 32) + f'''
<polygon points="{star_points(48, 50, 42, 20)}" fill="#c98400" stroke="#c98400" stroke-width="10" stroke-linejoin="round"/>
<polygon points="{star_points(48, 47, 41, 19)}" fill="url(#lemon)" stroke="#ffc21a" stroke-width="8" stroke-linejoin="round"/>
<circle cx="48" cy="50" r="9" fill="#fff3b0" fill-opacity="0.8"/>
''' + gloss(36, 28, 10, 5)
    write("cookie_yellow", svg(96, 96, body, defs))


def pill(name, w, h, top, bottom, rim):
    # A round-ended button with a darker rim below and a soft highlight; drawn sliced (ends fixed).
    r = h // 2
    defs = vgrad("face", [(0, top, 1), (100, bottom, 1)])
    body = f'''<rect x="2" y="10" width="{w - 4}" height="{h - 12}" rx="{r - 6}" fill="#1a0519" fill-opacity="0.3"/>
<rect x="2" y="2" width="{w - 4}" height="{h - 8}" rx="{r - 4}" fill="{rim}"/>
<rect x="2" y="2" width="{w - 4}" height="{h - 18}" rx="{r - 8}" fill="url(#face)"/>
<rect x="{r // 2}" y="10" width="{w - r}" height="{h // 5}" rx="{h // 10}" fill="#ffffff" fill-opacity="0.35"/>'''
    write(name, svg(w, h, body, defs))


def ui():
    pill("button_green", 240, 120, "#9be86a", "#3fae3a", "#267a2a")
    pill("button_pink", 240, 120, "#ffa6d2", "#e5468f", "#a12a63")
    pill("button_caramel", 240, 120, "#ffd08a", "#e58a2e", "#a55a17")
    defs = vgrad("p", [(0, "#fff8ea", 1), (100, "#ffe9c7", 1)])
    write("panel", svg(160, 160, '''<rect x="3" y="7" width="154" height="150" rx="40" fill="#1a0519" fill-opacity="0.3"/>
<rect x="3" y="3" width="154" height="150" rx="40" fill="#e2a45c"/>
<rect x="9" y="9" width="142" height="138" rx="34" fill="url(#p)"/>''', defs))
    write("toggle_box", svg(80, 80, '''<rect x="3" y="6" width="74" height="72" rx="20" fill="#1a0519" fill-opacity="0.3"/>
<rect x="3" y="3" width="74" height="72" rx="20" fill="#e2a45c"/>
<rect x="9" y="9" width="62" height="60" rx="15" fill="#fff8ea"/>'''))
    write("check", svg(80, 80, '''<path d="M18 42 L34 58 L64 22" fill="none" stroke="#2f9a3a" stroke-width="12" stroke-linecap="round" stroke-linejoin="round"/>'''))
    write("slider_track", svg(120, 40, '''<rect x="2" y="2" width="116" height="36" rx="18" fill="#3a0f36"/>
<rect x="6" y="6" width="108" height="28" rx="14" fill="#5c2352"/>'''))
    write("slider_fill", svg(120, 40, '''<rect x="2" y="2" width="116" height="36" rx="18" fill="#e89a10"/>
<rect x="4" y="4" width="112" height="26" rx="13" fill="#ffd23a"/>
<rect x="14" y="8" width="92" height="8" rx="4" fill="#ffffff" fill-opacity="0.45"/>''', vgrad("f", [(0, "#ffe27a", 1), (100, "#f5a300", 1)])))
    write("slider_handle", svg(80, 80, '''<circle cx="40" cy="44" r="34" fill="#1a0519" fill-opacity="0.3"/>
<circle cx="40" cy="40" r="34" fill="#e5468f"/>
<circle cx="40" cy="40" r="26" fill="#fff8ea"/>
<ellipse cx="32" cy="30" rx="10" ry="6" fill="#ffffff"/>'''))
    write("input_bg", svg(160, 100, '''<rect x="2" y="2" width="156" height="96" rx="30" fill="#e2a45c"/>
<rect x="8" y="8" width="144" height="84" rx="24" fill="#ffffff"/>
<rect x="8" y="8" width="144" height="14" rx="7" fill="#f0e0d0" fill-opacity="0.8"/>'''))
    defs = rgrad("d", [(0, "#fff3a8", 1), (70, "#ffc21a", 1), (100, "#e08a00", 1)], 40, 35, 70)
    write("disc", svg(140, 140, '''<circle cx="70" cy="70" r="66" fill="url(#d)"/>
<circle cx="70" cy="70" r="66" fill="none" stroke="#b86a00" stroke-width="6"/>''', defs))
    write("disc_back", svg(140, 140, '''<circle cx="70" cy="70" r="66" fill="#3a0f36"/>
<circle cx="70" cy="70" r="60" fill="#2a0a28"/>'''))
    write("row", svg(160, 90, '''<rect x="2" y="4" width="156" height="84" rx="26" fill="#1a0519" fill-opacity="0.25"/>
<rect x="2" y="2" width="156" height="82" rx="26" fill="#fff4e0"/>
<rect x="2" y="2" width="156" height="82" rx="26" fill="none" stroke="#e2a45c" stroke-width="4"/>'''))


def main():
    os.makedirs(OUT, exist_ok=True)
    background()
    tray()
    tile("tile_light", "#fff3dc", "#f3dcb4")
    tile("tile_dark", "#e9c48f", "#d9a76a")
    blue()
    green()
    orange()
    purple()
    red()
    yellow()
    ui()


if __name__ == "__main__":
    main()
