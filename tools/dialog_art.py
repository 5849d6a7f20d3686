#!/usr/bin/env python3
"""Writes the SVG sprites of the shared dialogs into assets/Sprites/UI.

The message popup (a cream panel with a caramel rim and a berry ribbon for its title), the toast (a
chocolate pill), the busy overlay's spinner (a ring of sprinkles, one frame per step) and the round
buttons. Bakery style on berry purple, like the rest of the game. Gradients use percentages, which
SDL_image's SVG reader understands; no <text>.
"""
import math
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "assets", "Sprites", "UI")


def svg(w, h, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f"<defs>{defs}</defs>\n{body}\n</svg>\n")


def vgrad(gid, stops):
    s = "".join(f'<stop offset="{o}%" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops)
    return f'<linearGradient id="{gid}" x1="0%" y1="0%" x2="0%" y2="100%">{s}</linearGradient>'


def write(name, text):
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(text)


def pill(name, w, h, top, bottom, rim):
    # Round ends, a darker rim below, a soft highlight on top; drawn sliced so the ends stay round.
    r = h // 2
    defs = vgrad("face", [(0, top, 1), (100, bottom, 1)])
    body = f'''<rect x="2" y="10" width="{w - 4}" height="{h - 12}" rx="{r - 6}" fill="#1a0519" fill-opacity="0.3"/>
<rect x="2" y="2" width="{w - 4}" height="{h - 8}" rx="{r - 4}" fill="{rim}"/>
<rect x="2" y="2" width="{w - 4}" height="{h - 18}" rx="{r - 8}" fill="url(#face)"/>
<rect x="{r // 2}" y="10" width="{w - r}" height="{h // 5}" rx="{h // 10}" fill="#ffffff" fill-opacity="0.35"/>'''
    write(name, svg(w, h, body, defs))


def popup_panel():
    # 200 x 200, sliced with 70 px corners: shadow, caramel rim, cream face with a faint biscuit dotting.
    defs = vgrad("face", [(0, "#fffaf0", 1), (100, "#ffe8c4", 1)]) + vgrad("rim", [(0, "#f0b66a", 1), (100, "#c47a34", 1)])
    dots = "".join(f'<circle cx="{x}" cy="{y}" r="3" fill="#e9c48f" fill-opacity="0.55"/>'
                   for x in (40, 100, 160) for y in (44, 156))
    body = f'''<rect x="4" y="12" width="192" height="186" rx="56" fill="#1a0519" fill-opacity="0.35"/>
<rect x="4" y="4" width="192" height="186" rx="56" fill="url(#rim)"/>
<rect x="14" y="14" width="172" height="164" rx="46" fill="url(#face)"/>
<rect x="30" y="20" width="140" height="14" rx="7" fill="#ffffff" fill-opacity="0.7"/>
{dots}'''
    write("popup_panel", svg(200, 200, body, defs))


def ribbon():
    # The title ribbon: a berry band with folded tails; 480 x 130, sliced with 110 px sides.
    defs = vgrad("band", [(0, "#ff7fbf", 1), (100, "#d2337f", 1)]) + vgrad("tail", [(0, "#b52a6c", 1), (100, "#86184e", 1)])
    body = '''<path d="M6 46 L70 46 L70 118 L6 118 L30 82 Z" fill="url(#tail)"/>
<path d="M474 46 L410 46 L410 118 L474 118 L450 82 Z" fill="url(#tail)"/>
<path d="M58 108 L76 124 L76 108 Z" fill="#5e0f36"/>
<path d="M422 108 L404 124 L404 108 Z" fill="#5e0f36"/>
<rect x="56" y="14" width="368" height="96" rx="26" fill="#1a0519" fill-opacity="0.25"/>
<rect x="56" y="8" width="368" height="98" rx="26" fill="url(#band)"/>
<rect x="76" y="16" width="328" height="16" rx="8" fill="#ffffff" fill-opacity="0.35"/>
<rect x="64" y="90" width="352" height="6" rx="3" fill="#8e1b52" fill-opacity="0.35"/>'''
    write("ribbon", svg(480, 130, body, defs))


def tip_bg():
    # The toast: a chocolate pill with a thin pink piping; 240 x 140, sliced with 60 px ends so the
    # middle band stays wide enough to stretch.
    defs = vgrad("t", [(0, "#6a2a22", 1), (100, "#3e1511", 1)])
    body = '''<rect x="4" y="12" width="232" height="124" rx="56" fill="#1a0519" fill-opacity="0.35"/>
<rect x="4" y="4" width="232" height="126" rx="56" fill="url(#t)"/>
<rect x="11" y="11" width="218" height="112" rx="50" fill="none" stroke="#ff9fcf" stroke-width="3" stroke-opacity="0.8"/>
<rect x="44" y="15" width="152" height="14" rx="7" fill="#ffffff" fill-opacity="0.14"/>'''
    write("tip_bg", svg(240, 140, body, defs))


def wait_card():
    # The busy card behind the spinner: a soft berry rounded square; 160 x 160, sliced with 56 px.
    defs = vgrad("w", [(0, "#7a2a6e", 1), (100, "#4a1443", 1)])
    body = '''<rect x="4" y="10" width="152" height="146" rx="50" fill="#12030f" fill-opacity="0.4"/>
<rect x="4" y="4" width="152" height="146" rx="50" fill="url(#w)"/>
<rect x="10" y="10" width="140" height="134" rx="44" fill="none" stroke="#ffc7ea" stroke-width="3" stroke-opacity="0.5"/>'''
    write("wait_card", svg(160, 160, body, defs))


def spinner_frames(count=8):
    # A ring of sprinkles; the bright head moves one place per frame.
    colours = ["#ffd6f0", "#ffe59a", "#a8f0d8", "#b9d4ff", "#ffb3a7", "#ffe59a", "#a8f0d8", "#ffd6f0"]
    for frame in range(count):
        parts = []
        for i in range(count):
            a = 2 * math.pi * i / count - math.pi / 2
            x, y = 80 + 52 * math.cos(a), 80 + 52 * math.sin(a)
            age = (frame - i) % count  # 0: the head
            opacity = max(0.18, 1.0 - age * 0.14)
            size = 1.0 if age == 0 else 0.82
            rot = math.degrees(a) + 90
            parts.append(f'<rect x="{x - 11 * size:.1f}" y="{y - 20 * size:.1f}" width="{22 * size:.1f}" '
                         f'height="{40 * size:.1f}" rx="{11 * size:.1f}" fill="{colours[i]}" '
                         f'fill-opacity="{opacity:.2f}" transform="rotate({rot:.1f} {x:.1f} {y:.1f})"/>')
        write(f"spinner_{frame}", svg(160, 160, "\n".join(parts)))


def main():
    os.makedirs(OUT, exist_ok=True)
    pill("button_green", 240, 120, "#9be86a", "#3fae3a", "#267a2a")
    pill("button_pink", 240, 120, "#ffa6d2", "#e5468f", "#a12a63")
    pill("button_caramel", 240, 120, "#ffd08a", "#e58a2e", "#a55a17")
    popup_panel()
    ribbon()
    tip_bg()
    wait_card()
    spinner_frames()


if __name__ == "__main__":
    main()
