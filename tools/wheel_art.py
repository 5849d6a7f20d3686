#!/usr/bin/env python3
"""Writes the sprites of the fortune wheel and the daily tasks into assets/Sprites/Meta.

The wheel disc (eight iced sectors in turn of the bakery's colours, a caramel rim with sugar-bulb
lights), its pointer and hub, the glow behind a chest that can be opened, the task rows' plate and the
task icons (boosters, levels, online time). Same style as tools/meta_art.py: glossy faces, a darker
rim below, soft shadows; gradients in percentages; no <text>.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from meta_art import rgrad, shadow, star, svg, vgrad, write  # noqa: E402

SECTORS = [("#fff1d6", "#f6d29c"), ("#ff9cc4", "#e2578f"), ("#c9f2dc", "#6fcf9f"), ("#ffd27a", "#e59a2f")]


def wedge(cx, cy, r, a0, a1):
    """A pie slice between two angles measured clockwise from straight up."""
    def at(a):
        t = math.radians(a - 90)
        return cx + r * math.cos(t), cy + r * math.sin(t)
    (x0, y0), (x1, y1) = at(a0), at(a1)
    return f"M{cx},{cy} L{x0:.1f},{y0:.1f} A{r},{r} 0 0 1 {x1:.1f},{y1:.1f} Z"


def wheel_disc():
    size, c = 800, 400
    defs = rgrad("rim", [(0, "#f3b25e"), (80, "#c06a22"), (100, "#7a3a10")])
    for k, (top, bottom) in enumerate(SECTORS):
        defs += rgrad(f"s{k}", [(0, top), (100, bottom)])
    body = shadow(c, 790, 330, 14) + f'<circle cx="{c}" cy="{c}" r="396" fill="#5a2408"/>'
    body += f'<circle cx="{c}" cy="{c - 4}" r="390" fill="url(#rim)"/>'
    # Sector i is centred 22.5 + 45 i degrees from the top, counter-clockwise, as the game turns it.
    for i in range(8):
        centre = -(22.5 + 45 * i)
        body += f'<path d="{wedge(c, c, 340, centre - 22.5, centre + 22.5)}" fill="url(#s{i % 4})"/>'
    for i in range(8):
        a = math.radians(45 * i - 90)
        x, y = c + 340 * math.cos(a), c + 340 * math.sin(a)
        body += (f'<line x1="{c}" y1="{c}" x2="{x:.1f}" y2="{y:.1f}" stroke="#ffffff" stroke-width="10" '
                 'stroke-linecap="round" stroke-opacity="0.9"/>')
    for i in range(24):
        a = math.radians(15 * i)
        x, y = c + 366 * math.cos(a), c + 366 * math.sin(a)
        colour = "#fff7c2" if i % 2 == 0 else "#ffc8e4"
        body += f'<circle cx="{x:.1f}" cy="{y:.1f}" r="11" fill="{colour}"/>'
        body += f'<circle cx="{x - 3:.1f}" cy="{y - 3:.1f}" r="4" fill="#ffffff" fill-opacity="0.85"/>'
    body += (f'<circle cx="{c}" cy="{c}" r="340" fill="none" stroke="#7a3a10" stroke-width="6"/>'
             f'<ellipse cx="{c - 90}" cy="{c - 200}" rx="170" ry="70" fill="#ffffff" fill-opacity="0.16"/>')
    write("wheel_disc", svg(size, size, body, defs))


def wheel_pointer():
    defs = vgrad("p", "#ff6fa8", "#c3245f")
    body = (shadow(70, 176, 36, 7) +
            '<path d="M70 172 L22 64 A52 52 0 1 1 118 64 Z" fill="#7a1840"/>'
            '<path d="M70 162 L28 62 A46 46 0 1 1 112 62 Z" fill="url(#p)"/>'
            '<circle cx="70" cy="52" r="20" fill="#fff1f7"/>'
            '<ellipse cx="52" cy="34" rx="16" ry="9" fill="#ffffff" fill-opacity="0.6"/>')
    write("wheel_pointer", svg(140, 190, body, defs))


def wheel_hub():
    defs = rgrad("h", [(0, "#fff6e0"), (60, "#f0b05a"), (100, "#a8581c")])
    body = (shadow(90, 172, 70, 9) + '<circle cx="90" cy="90" r="84" fill="#6a2a08"/>'
            '<circle cx="90" cy="86" r="78" fill="url(#h)"/>' + star(90, 86, 44, 20, "#fff3b0") +
            '<ellipse cx="66" cy="52" rx="30" ry="14" fill="#ffffff" fill-opacity="0.5"/>')
    write("wheel_hub", svg(180, 180, body, defs))


def chest_light():
    rays = ""
    for i in range(12):
        a0, a1 = 30 * i - 6, 30 * i + 6
        rays += f'<path d="{wedge(110, 110, 108, a0, a1)}" fill="#fff3a0" fill-opacity="0.55"/>'
    defs = rgrad("g", [(0, "#fff8c8"), (55, "#ffd45a"), (100, "#ffd45a00")])
    body = rays + '<circle cx="110" cy="110" r="70" fill="url(#g)"/>'
    write("chest_light", svg(220, 220, body, defs.replace('stop-color="#ffd45a00"', 'stop-color="#ffd45a" stop-opacity="0"')))


def task_row():
    defs = vgrad("r", "#fff8ec", "#f7dcb4")
    body = ('<rect x="4" y="10" width="232" height="112" rx="34" fill="#b87a3a"/>'
            '<rect x="4" y="4" width="232" height="110" rx="34" fill="url(#r)"/>'
            '<rect x="18" y="12" width="204" height="22" rx="11" fill="#ffffff" fill-opacity="0.5"/>')
    write("task_row", svg(240, 124, body, defs))


def clock_icon():
    defs = vgrad("c", "#a8e8ff", "#3c9ad6")
    body = (shadow(80, 146, 54, 9) + '<circle cx="80" cy="84" r="62" fill="#1f5f8a"/>'
            '<circle cx="80" cy="80" r="58" fill="url(#c)"/><circle cx="80" cy="80" r="44" fill="#fffaf0"/>'
            '<path d="M80 50 V80 L102 94" stroke="#7a1840" stroke-width="9" fill="none" stroke-linecap="round"/>'
            '<circle cx="80" cy="80" r="7" fill="#7a1840"/>'
            '<rect x="66" y="12" width="28" height="14" rx="6" fill="#1f5f8a"/>'
            '<ellipse cx="58" cy="44" rx="18" ry="9" fill="#ffffff" fill-opacity="0.55"/>')
    write("icon_clock", svg(160, 160, body, defs))


def flag_icon():
    defs = vgrad("f", "#ff8fb8", "#d63b78")
    body = (shadow(80, 146, 50, 8) + '<rect x="40" y="20" width="12" height="124" rx="6" fill="#7a3a10"/>'
            '<path d="M52 24 C80 10 100 40 134 26 V88 C100 102 80 72 52 86 Z" fill="#8a1f4c"/>'
            '<path d="M52 20 C80 6 100 36 134 22 V82 C100 96 80 66 52 80 Z" fill="url(#f)"/>'
            + star(92, 52, 18, 8, "#fff3b0") + '<circle cx="46" cy="20" r="10" fill="#ffd45a"/>')
    write("icon_flag", svg(160, 160, body, defs))


def main():
    wheel_disc()
    wheel_pointer()
    wheel_hub()
    chest_light()
    task_row()
    clock_icon()
    flag_icon()


if __name__ == "__main__":
    main()
