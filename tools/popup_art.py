#!/usr/bin/env python3
"""Writes the SVG sprites of the play scene's result and pause popups into assets/Sprites/Popups.

Stars and their empty sockets, the sunburst and fireworks behind a win, coins, the sad bitten cookie
of a lost level, round icon buttons (go on, replay, map, video, pause) and the banner plate of the
short announcements. Same bakery look as the shared dialogs: cream and caramel on berry purple,
gentle drop shadows. Gradients use percentages, which SDL_image's SVG reader understands; no <text>.
"""
import math
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "assets", "Sprites", "Popups")
SHADOW = "#1a0519"


def svg(w, h, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f"<defs>{defs}</defs>\n{body}\n</svg>\n")


def vgrad(gid, stops):
    s = "".join(f'<stop offset="{o}%" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops)
    return f'<linearGradient id="{gid}" x1="0%" y1="0%" x2="0%" y2="100%">{s}</linearGradient>'


def rgrad(gid, stops, cx=50, cy=50, r=50):
    s = "".join(f'<stop offset="{o}%" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops)
    return f'<radialGradient id="{gid}" cx="{cx}%" cy="{cy}%" r="{r}%">{s}</radialGradient>'


def write(name, text):
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(text)


def star_points(cx, cy, outer, inner, n=5, turn=-90):
    pts = []
    for i in range(2 * n):
        a = math.radians(turn + i * 180 / n)
        r = outer if i % 2 == 0 else inner
        pts.append(f"{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}")
    return " ".join(pts)


def stars():
    # 240 x 240: a plump gold star with a caramel rim and a glossy cheek; the socket is the same
    # shape pressed into the cream panel.
    p = star_points(120, 128, 108, 50)
    shade = star_points(120, 138, 108, 50)
    defs = rgrad("g", [(0, "#fff7c2", 1), (55, "#ffd23a", 1), (100, "#f08c10", 1)], 40, 35, 70)
    body = f'''<polygon points="{shade}" fill="{SHADOW}" fill-opacity="0.3" stroke="{SHADOW}" stroke-opacity="0.3" stroke-width="22" stroke-linejoin="round"/>
<polygon points="{p}" fill="url(#g)" stroke="#c8610e" stroke-width="18" stroke-linejoin="round"/>
<polygon points="{star_points(120, 128, 80, 37)}" fill="none" stroke="#fff3a8" stroke-width="5" stroke-opacity="0.55" stroke-linejoin="round"/>
<ellipse cx="92" cy="92" rx="24" ry="13" fill="#ffffff" fill-opacity="0.75" transform="rotate(-32 92 92)"/>
<circle cx="150" cy="84" r="6" fill="#ffffff" fill-opacity="0.6"/>'''
    write("star_big", svg(240, 240, body, defs))
    defs = vgrad("s", [(0, "#c99a6a", 1), (100, "#e9c896", 1)])
    body = f'''<polygon points="{p}" fill="url(#s)" stroke="#b07a45" stroke-width="18" stroke-linejoin="round"/>
<polygon points="{star_points(120, 134, 86, 40)}" fill="#8a5a32" fill-opacity="0.25" stroke="#8a5a32" stroke-opacity="0.25" stroke-width="8" stroke-linejoin="round"/>'''
    write("star_slot", svg(240, 240, body, defs))


def sunburst():
    # 600 x 600: soft cream rays fading out, drawn behind the stars.
    rays = []
    for i in range(16):
        a0 = math.radians(i * 22.5 - 5)
        a1 = math.radians(i * 22.5 + 5)
        rays.append(f'<path d="M300 300 L{300 + 300 * math.cos(a0):.1f} {300 + 300 * math.sin(a0):.1f} '
                    f'L{300 + 300 * math.cos(a1):.1f} {300 + 300 * math.sin(a1):.1f} Z" fill="url(#ray)"/>')
    defs = rgrad("ray", [(0, "#fff4c6", 0.95), (60, "#ffd98a", 0.45), (100, "#ffd98a", 0)]) + \
        rgrad("core", [(0, "#fffbe6", 0.9), (100, "#ffe7a8", 0)])
    body = "\n".join(rays) + '\n<circle cx="300" cy="300" r="170" fill="url(#core)"/>'
    write("sunburst", svg(600, 600, body, defs))


def firework(name, colours, spokes=14, seed=0):
    # 400 x 400: a burst of sprinkle streaks with sparkling tips around a bright heart.
    parts = []
    for i in range(spokes):
        a = 2 * math.pi * (i + 0.5 * (seed % 2)) / spokes
        c = colours[i % len(colours)]
        r0, r1 = 46, 150 + 28 * ((i * 7 + seed) % 3)
        x0, y0 = 200 + r0 * math.cos(a), 200 + r0 * math.sin(a)
        x1, y1 = 200 + r1 * math.cos(a), 200 + r1 * math.sin(a)
        parts.append(f'<line x1="{x0:.1f}" y1="{y0:.1f}" x2="{x1:.1f}" y2="{y1:.1f}" stroke="{c}" '
                     f'stroke-width="12" stroke-linecap="round" stroke-opacity="0.9"/>')
        tx, ty = 200 + (r1 + 24) * math.cos(a), 200 + (r1 + 24) * math.sin(a)
        parts.append(f'<circle cx="{tx:.1f}" cy="{ty:.1f}" r="11" fill="{c}"/>')
        parts.append(f'<circle cx="{tx - 3:.1f}" cy="{ty - 3:.1f}" r="4" fill="#ffffff" fill-opacity="0.8"/>')
    defs = rgrad("h", [(0, "#ffffff", 1), (50, "#fff1b0", 0.9), (100, "#ffd23a", 0)])
    body = "\n".join(parts) + '\n<circle cx="200" cy="200" r="56" fill="url(#h)"/>'
    write(name, svg(400, 400, body, defs))


def coin():
    # 120 x 120: a gold coin with a rolled rim and a cookie stamp in the middle.
    defs = rgrad("c", [(0, "#fff2a0", 1), (60, "#ffc830", 1), (100, "#e0900e", 1)], 38, 32, 75)
    crumbs = "".join(f'<circle cx="{60 + 16 * math.cos(a):.1f}" cy="{58 + 16 * math.sin(a):.1f}" r="4.5" fill="#c06d0a"/>'
                     for a in (0.3, 1.6, 2.9, 4.2, 5.4))
    body = f'''<circle cx="60" cy="66" r="52" fill="{SHADOW}" fill-opacity="0.3"/>
<circle cx="60" cy="60" r="52" fill="#c8700c"/>
<circle cx="60" cy="57" r="50" fill="url(#c)"/>
<circle cx="60" cy="58" r="36" fill="none" stroke="#d9870f" stroke-width="6"/>
{crumbs}
<ellipse cx="42" cy="34" rx="14" ry="7" fill="#ffffff" fill-opacity="0.7" transform="rotate(-30 42 34)"/>'''
    write("coin", svg(120, 120, body, defs))


def bitten_circle(cx, cy, r, bx, by, br):
    # The outline of a disc with a round bite out of it, as one path (nanosvg has no masks).
    d = math.hypot(bx - cx, by - cy)
    a = (r * r - br * br + d * d) / (2 * d)
    h = math.sqrt(r * r - a * a)
    ux, uy = (bx - cx) / d, (by - cy) / d
    mx, my = cx + a * ux, cy + a * uy
    p1 = (mx - h * uy, my + h * ux)
    p2 = (mx + h * uy, my - h * ux)
    return (f"M{p1[0]:.1f} {p1[1]:.1f} A{r} {r} 0 1 1 {p2[0]:.1f} {p2[1]:.1f} "
            f"A{br} {br} 0 0 0 {p1[0]:.1f} {p1[1]:.1f} Z")


def sad_cookie():
    # 320 x 320: a round biscuit with a bite out of it and a little sad face, for a lost level.
    defs = rgrad("b", [(0, "#ffd99a", 1), (70, "#e7a352", 1), (100, "#b86f2a", 1)], 42, 36, 70)
    chips = "".join(f'<ellipse cx="{x}" cy="{y}" rx="13" ry="10" fill="#5a2a14" transform="rotate({r} {x} {y})"/>'
                    for x, y, r in ((92, 110, 20), (206, 236, -15), (86, 214, 40), (150, 268, 10), (240, 180, -30)))
    body = f'''<path d="{bitten_circle(160, 176, 134, 268, 70, 54)}" fill="{SHADOW}" fill-opacity="0.3"/>
<path d="{bitten_circle(160, 164, 134, 268, 58, 54)}" fill="#a8621f"/>
<path d="{bitten_circle(160, 158, 130, 268, 52, 58)}" fill="url(#b)"/>
{chips}
<ellipse cx="126" cy="156" rx="12" ry="16" fill="#3a1608"/>
<ellipse cx="196" cy="156" rx="12" ry="16" fill="#3a1608"/>
<circle cx="130" cy="150" r="4" fill="#ffffff"/><circle cx="200" cy="150" r="4" fill="#ffffff"/>
<path d="M126 216 Q160 188 196 216" fill="none" stroke="#3a1608" stroke-width="9" stroke-linecap="round"/>
<path d="M104 124 L140 132" stroke="#3a1608" stroke-width="7" stroke-linecap="round"/>
<path d="M218 124 L182 132" stroke="#3a1608" stroke-width="7" stroke-linecap="round"/>
<path d="M214 178 Q222 196 214 204 Q206 196 214 178 Z" fill="#8fd6ff"/>
<ellipse cx="104" cy="84" rx="30" ry="14" fill="#ffffff" fill-opacity="0.45" transform="rotate(-30 104 84)"/>'''
    write("sad_cookie", svg(320, 320, body, defs))


ICONS = {
    # White glyphs drawn on a 160 x 160 round button, centred on (80, 76).
    "play": '<path d="M64 46 L112 76 L64 106 Z" fill="#ffffff" stroke="#ffffff" stroke-width="10" stroke-linejoin="round"/>',
    "pause": '<rect x="54" y="46" width="18" height="60" rx="8" fill="#ffffff"/><rect x="88" y="46" width="18" height="60" rx="8" fill="#ffffff"/>',
    "replay": '<path d="M108 76 A28 28 0 1 1 96 53" fill="none" stroke="#ffffff" stroke-width="13" stroke-linecap="round"/>'
              '<path d="M86 36 L112 50 L90 68 Z" fill="#ffffff" stroke="#ffffff" stroke-width="6" stroke-linejoin="round"/>',
    "map": '<path d="M80 112 C62 88 52 76 52 62 A28 28 0 0 1 108 62 C108 76 98 88 80 112 Z" fill="#ffffff"/>'
           '<circle cx="80" cy="62" r="11" fill="#c8610e"/>',
    "video": '<rect x="44" y="50" width="60" height="52" rx="12" fill="#ffffff"/>'
             '<path d="M104 68 L122 56 L122 96 L104 84 Z" fill="#ffffff" stroke="#ffffff" stroke-width="6" stroke-linejoin="round"/>'
             '<path d="M66 64 L84 76 L66 88 Z" fill="#d2337f"/>',
    "close": '<path d="M56 52 L104 100 M104 52 L56 100" stroke="#ffffff" stroke-width="16" stroke-linecap="round"/>',
}
ROUNDS = {
    "green": ("#9be86a", "#3fae3a", "#267a2a"),
    "pink": ("#ffa6d2", "#e5468f", "#a12a63"),
    "caramel": ("#ffd08a", "#e58a2e", "#a55a17"),
    "berry": ("#c77be0", "#7a2a9e", "#4e1566"),
}


def round_button(name, colour, icon):
    # 160 x 160: a round glossy candy button, darker rim below, a white glyph with a soft shadow.
    top, bottom, rim = ROUNDS[colour]
    defs = vgrad("f", [(0, top, 1), (100, bottom, 1)])
    glyph = ICONS[icon]
    body = f'''<circle cx="80" cy="86" r="72" fill="{SHADOW}" fill-opacity="0.32"/>
<circle cx="80" cy="80" r="72" fill="{rim}"/>
<circle cx="80" cy="75" r="66" fill="url(#f)"/>
<ellipse cx="80" cy="36" rx="40" ry="14" fill="#ffffff" fill-opacity="0.38"/>
<g transform="translate(0 5)" opacity="0.28"><g fill="{SHADOW}" stroke="{SHADOW}">{glyph.replace("#ffffff", SHADOW)}</g></g>
{glyph}'''
    write(name, svg(160, 160, body, defs))


def banner():
    # 900 x 240, sliced with 150 px sides: a cream plate with a caramel rim on a berry ribbon, for the
    # short announcements (no moves left, five more moves).
    defs = vgrad("band", [(0, "#ff7fbf", 1), (100, "#c62a74", 1)]) + vgrad("tail", [(0, "#a52766", 1), (100, "#741443", 1)]) + \
        vgrad("plate", [(0, "#fffaf0", 1), (100, "#ffe3b8", 1)]) + vgrad("rim", [(0, "#f0b66a", 1), (100, "#c47a34", 1)])
    body = f'''<path d="M8 92 L120 92 L120 196 L8 196 L44 144 Z" fill="url(#tail)"/>
<path d="M892 92 L780 92 L780 196 L892 196 L856 144 Z" fill="url(#tail)"/>
<rect x="70" y="70" width="760" height="118" rx="24" fill="url(#band)"/>
<rect x="110" y="18" width="680" height="202" rx="60" fill="{SHADOW}" fill-opacity="0.3"/>
<rect x="110" y="8" width="680" height="202" rx="60" fill="url(#rim)"/>
<rect x="124" y="20" width="652" height="176" rx="48" fill="url(#plate)"/>
<rect x="160" y="28" width="580" height="18" rx="9" fill="#ffffff" fill-opacity="0.8"/>'''
    write("banner", svg(900, 240, body, defs))


def score_plate():
    # 300 x 100, sliced with 48 px ends: a chocolate pill the score sits on.
    defs = vgrad("p", [(0, "#7a3426", 1), (100, "#4a1a12", 1)])
    body = f'''<rect x="4" y="12" width="292" height="84" rx="42" fill="{SHADOW}" fill-opacity="0.3"/>
<rect x="4" y="4" width="292" height="86" rx="42" fill="url(#p)"/>
<rect x="11" y="11" width="278" height="72" rx="36" fill="none" stroke="#ffb36b" stroke-width="3" stroke-opacity="0.7"/>
<rect x="50" y="14" width="200" height="10" rx="5" fill="#ffffff" fill-opacity="0.15"/>'''
    write("score_plate", svg(300, 100, body, defs))


def record_badge():
    # 200 x 200: a berry rosette with two ribbon tails, for a new best score.
    petals = star_points(100, 88, 78, 64, n=14, turn=0)
    defs = rgrad("r", [(0, "#ff9fd0", 1), (100, "#d2337f", 1)], 40, 35, 70)
    body = f'''<path d="M66 130 L46 192 L72 178 L84 200 L100 140 Z" fill="#86184e"/>
<path d="M134 130 L154 192 L128 178 L116 200 L100 140 Z" fill="#86184e"/>
<polygon points="{petals}" fill="#b52a6c"/>
<circle cx="100" cy="88" r="58" fill="url(#r)"/>
<circle cx="100" cy="88" r="44" fill="none" stroke="#ffffff" stroke-width="4" stroke-opacity="0.7" stroke-dasharray="6 7"/>
<polygon points="{star_points(100, 90, 28, 12)}" fill="#ffe27a" stroke="#e09a1a" stroke-width="4" stroke-linejoin="round"/>'''
    write("record_badge", svg(200, 200, body, defs))


def plus_badge():
    # 140 x 140: a mint bubble behind what a continue gives (+5 moves, a rainbow piece).
    defs = rgrad("m", [(0, "#ffffff", 1), (60, "#fff1d6", 1), (100, "#f3cf98", 1)], 40, 35, 70)
    body = f'''<circle cx="70" cy="76" r="62" fill="{SHADOW}" fill-opacity="0.25"/>
<circle cx="70" cy="70" r="62" fill="#d79a52"/>
<circle cx="70" cy="67" r="56" fill="url(#m)"/>'''
    write("gift_bubble", svg(140, 140, body, defs))


def main():
    os.makedirs(OUT, exist_ok=True)
    stars()
    sunburst()
    firework("firework_berry", ["#ff7fbf", "#ffe27a", "#ffffff", "#d2337f"], seed=0)
    firework("firework_mint", ["#8ff0c8", "#ffe27a", "#b9d4ff", "#ffffff"], 12, seed=1)
    coin()
    sad_cookie()
    for name, colour, icon in (("btn_play", "green", "play"), ("btn_replay", "caramel", "replay"),
                               ("btn_map", "pink", "map"), ("btn_video", "pink", "video"),
                               ("btn_pause", "berry", "pause"), ("btn_close", "pink", "close")):
        round_button(name, colour, icon)
    banner()
    score_plate()
    record_badge()
    plus_badge()


if __name__ == "__main__":
    main()
