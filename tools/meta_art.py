#!/usr/bin/env python3
"""Writes the SVG sprites of the features around the map into assets/Sprites/Meta.

Reward icons the boosters do not already have (coupon, unlimited lives), the bag, chests closed and
open, the air-drop parachute chest, calendar cells, the round side buttons of the map and their
icons (calendar, bag, settings, video, stars), the settings switches, the language flags' plates, the
battery gauge and the small marks (red point, tick, info bubble). Same bakery style as the rest: glossy
faces, a darker rim below, soft drop shadows; gradients in percentages; no <text>.
"""
import math
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "assets", "Sprites", "Meta")
SHADOW = '<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="#1a0519" fill-opacity="0.3"/>'


def svg(w, h, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f"<defs>{defs}</defs>\n{body}\n</svg>\n")


def vgrad(gid, top, bottom):
    return (f'<linearGradient id="{gid}" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0%" stop-color="{top}"/>'
            f'<stop offset="100%" stop-color="{bottom}"/></linearGradient>')


def rgrad(gid, stops):
    s = "".join(f'<stop offset="{o}%" stop-color="{c}"/>' for o, c in stops)
    return f'<radialGradient id="{gid}" cx="42%" cy="35%" r="70%">{s}</radialGradient>'


def write(name, text):
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(text)


def shadow(cx, cy, rx, ry):
    return SHADOW.format(cx=cx, cy=cy, rx=rx, ry=ry)


def star(cx, cy, outer, inner, fill, n=5):
    pts = []
    for k in range(2 * n):
        r = outer if k % 2 == 0 else inner
        a = math.radians(-90 + k * 180 / n)
        pts.append(f"{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}")
    return f'<polygon points="{" ".join(pts)}" fill="{fill}"/>'


# ---------------------------------------------------------------- reward icons

def coupon():
    defs = vgrad("c", "#9ff0d8", "#2fb391")
    body = (shadow(80, 132, 60, 10) +
            '<path d="M18 44 H142 V70 A12 12 0 0 0 142 94 V120 H18 V94 A12 12 0 0 0 18 70 Z" fill="#1c7a62"/>'
            '<path d="M22 40 H138 V64 A12 12 0 0 0 138 88 V112 H22 V88 A12 12 0 0 0 22 64 Z" fill="url(#c)"/>'
            '<line x1="100" y1="46" x2="100" y2="106" stroke="#ffffff" stroke-width="5" stroke-dasharray="8 7"/>'
            + star(60, 76, 24, 11, "#fff6b8") +
            '<rect x="32" y="46" width="56" height="8" rx="4" fill="#ffffff" fill-opacity="0.45"/>'
            '<circle cx="120" cy="76" r="9" fill="#ffffff" fill-opacity="0.8"/>')
    write("coupon", svg(160, 160, body, defs))


def heart_path(cx, cy, s):
    return (f"M{cx} {cy + 34 * s} C{cx - 60 * s} {cy - 4 * s} {cx - 40 * s} {cy - 52 * s} {cx} {cy - 26 * s} "
            f"C{cx + 40 * s} {cy - 52 * s} {cx + 60 * s} {cy - 4 * s} {cx} {cy + 34 * s} Z")


def infinite_lives():
    defs = rgrad("h", [(0, "#ff9aa8"), (60, "#e83a55"), (100, "#a5142f")])
    body = (shadow(80, 134, 54, 9) +
            f'<path d="{heart_path(80, 84, 1.35)}" fill="#7e0c20"/>'
            f'<path d="{heart_path(80, 80, 1.3)}" fill="url(#h)"/>'
            '<ellipse cx="58" cy="58" rx="18" ry="9" fill="#ffffff" fill-opacity="0.45"/>'
            '<path d="M52 84 C52 70 72 70 80 84 C88 98 108 98 108 84 C108 70 88 70 80 84 C72 98 52 98 52 84 Z" '
            'fill="none" stroke="#ffffff" stroke-width="9" stroke-linejoin="round"/>')
    write("infinite_lives", svg(160, 160, body, defs))


def bag():
    defs = vgrad("b", "#f6b46a", "#b8692a") + vgrad("f", "#ffd89a", "#e79a4a")
    body = (shadow(80, 140, 56, 9) +
            '<path d="M54 50 Q54 18 80 18 Q106 18 106 50" fill="none" stroke="#7a3a10" stroke-width="10" stroke-linecap="round"/>'
            '<path d="M28 52 Q80 40 132 52 L140 122 Q140 138 124 138 H36 Q20 138 20 122 Z" fill="#7a3a10"/>'
            '<path d="M32 52 Q80 42 128 52 L134 118 Q134 132 120 132 H40 Q26 132 26 118 Z" fill="url(#b)"/>'
            '<path d="M30 70 Q80 84 130 70 L131 82 Q80 98 29 82 Z" fill="url(#f)"/>'
            '<rect x="68" y="78" width="24" height="20" rx="6" fill="#ffe680" stroke="#a86a10" stroke-width="3"/>'
            '<ellipse cx="56" cy="60" rx="16" ry="5" fill="#ffffff" fill-opacity="0.4"/>')
    write("bag", svg(160, 160, body, defs))


# ---------------------------------------------------------------- chests

def chest(name, opened, parachute=False):
    defs = vgrad("w", "#e08a3a", "#9c5220") + vgrad("l", "#f0a050", "#c0702a") + rgrad("g", [(0, "#fff6c0"), (100, "#ffd23a")])
    parts = [shadow(100, 184, 74, 10)]
    top = 70 if parachute else 40
    if parachute:
        parts.append('<path d="M20 70 Q100 -30 180 70 Q160 56 140 70 Q120 56 100 70 Q80 56 60 70 Q40 56 20 70 Z" fill="#ff7fbf" stroke="#b52a6c" stroke-width="4"/>'
                     '<path d="M60 70 Q100 20 140 70" fill="none" stroke="#ffffff" stroke-opacity="0.6" stroke-width="5"/>'
                     '<line x1="24" y1="72" x2="46" y2="112" stroke="#7a3a10" stroke-width="3"/>'
                     '<line x1="176" y1="72" x2="154" y2="112" stroke="#7a3a10" stroke-width="3"/>'
                     '<line x1="100" y1="70" x2="100" y2="110" stroke="#7a3a10" stroke-width="3"/>')
    body_y = top + 66
    parts.append(f'<rect x="30" y="{body_y}" width="140" height="{176 - body_y}" rx="14" fill="#6a300c"/>')
    parts.append(f'<rect x="35" y="{body_y + 4}" width="130" height="{166 - body_y}" rx="11" fill="url(#w)"/>')
    if opened:
        parts.append(f'<ellipse cx="100" cy="{body_y + 2}" rx="62" ry="16" fill="url(#g)"/>')
        parts.append("".join(star(100 + dx, body_y - 18 + dy, 12, 5, "#fff6b8") for dx, dy in ((-40, -10), (0, -30), (42, -6))))
        parts.append(f'<path d="M30 {body_y - 8} Q100 {body_y - 70} 170 {body_y - 8} L164 {body_y - 22} Q100 {body_y - 80} 36 {body_y - 22} Z" fill="#6a300c"/>'
                     f'<path d="M38 {body_y - 14} Q100 {body_y - 70} 162 {body_y - 14} L158 {body_y - 24} Q100 {body_y - 76} 42 {body_y - 24} Z" fill="url(#l)"/>')
    else:
        parts.append(f'<path d="M30 {body_y + 4} Q30 {top} 100 {top} Q170 {top} 170 {body_y + 4} Z" fill="#6a300c"/>'
                     f'<path d="M36 {body_y} Q36 {top + 6} 100 {top + 6} Q164 {top + 6} 164 {body_y} Z" fill="url(#l)"/>')
    parts.append(f'<rect x="90" y="{body_y - (0 if opened else 60)}" width="20" height="{176 - body_y + (0 if opened else 60)}" fill="#ffd36b"/>')
    parts.append(f'<rect x="82" y="{body_y - 6}" width="36" height="30" rx="7" fill="#ffe680" stroke="#a86a10" stroke-width="3"/>')
    parts.append(f'<ellipse cx="66" cy="{body_y + 14}" rx="18" ry="5" fill="#ffffff" fill-opacity="0.35"/>')
    write(name, svg(200, 200, "".join(parts), defs))


# ---------------------------------------------------------------- calendar and cells

def cell(name, top, bottom, rim):
    defs = vgrad("c", top, bottom)
    body = (f'<rect x="4" y="10" width="192" height="232" rx="34" fill="#1a0519" fill-opacity="0.3"/>'
            f'<rect x="4" y="4" width="192" height="232" rx="34" fill="{rim}"/>'
            f'<rect x="12" y="12" width="176" height="212" rx="28" fill="url(#c)"/>'
            f'<rect x="30" y="18" width="140" height="12" rx="6" fill="#ffffff" fill-opacity="0.55"/>')
    write(name, svg(200, 240, body, defs))


def big_tick():
    body = ('<circle cx="60" cy="64" r="50" fill="#1a0519" fill-opacity="0.3"/>'
            '<circle cx="60" cy="60" r="50" fill="#0c9f2e"/><circle cx="60" cy="56" r="44" fill="#3fcf5a"/>'
            '<path d="M34 60 L52 78 L88 40" fill="none" stroke="#ffffff" stroke-width="13" stroke-linecap="round" stroke-linejoin="round"/>')
    write("tick_big", svg(120, 120, body))


def calendar_icon():
    defs = vgrad("p", "#ffffff", "#ffe8c4")
    body = (shadow(60, 108, 44, 7) +
            '<rect x="14" y="22" width="92" height="82" rx="14" fill="#b52a6c"/>'
            '<rect x="18" y="40" width="84" height="60" rx="10" fill="url(#p)"/>'
            '<rect x="32" y="12" width="10" height="22" rx="5" fill="#7a1840"/><rect x="78" y="12" width="10" height="22" rx="5" fill="#7a1840"/>'
            + "".join(f'<rect x="{28 + 22 * (k % 3)}" y="{50 + 22 * (k // 3)}" width="16" height="14" rx="4" fill="#f0b66a"/>'
                      for k in range(5)) +
            star(84, 80, 12, 5, "#ffd23a"))
    write("icon_calendar", svg(120, 120, body, defs))


# ---------------------------------------------------------------- side buttons and settings

def disc(name, top, bottom, rim):
    defs = vgrad("d", top, bottom)
    body = (f'<circle cx="80" cy="86" r="70" fill="#1a0519" fill-opacity="0.35"/>'
            f'<circle cx="80" cy="80" r="70" fill="{rim}"/><circle cx="80" cy="76" r="63" fill="url(#d)"/>'
            f'<ellipse cx="62" cy="40" rx="30" ry="12" fill="#ffffff" fill-opacity="0.4"/>')
    write(name, svg(160, 160, body, defs))


def gear():
    teeth = []
    for k in range(8):
        a = k * 45
        teeth.append(f'<rect x="50" y="6" width="20" height="26" rx="5" fill="#fff4dc" transform="rotate({a} 60 60)"/>')
    body = ("".join(teeth) + '<circle cx="60" cy="60" r="38" fill="#fff4dc"/><circle cx="60" cy="60" r="15" fill="#c47a34"/>')
    write("icon_settings", svg(120, 120, body))


def video_icon():
    body = ('<rect x="12" y="30" width="70" height="60" rx="14" fill="#fff4dc"/>'
            '<path d="M86 52 L110 36 V84 L86 68 Z" fill="#fff4dc"/>'
            '<path d="M38 46 L62 60 L38 74 Z" fill="#e0468f"/>')
    write("icon_video", svg(120, 120, body))


def note(slashed):
    body = ('<path d="M44 82 V28 L92 18 V72" fill="none" stroke="#fff4dc" stroke-width="10" stroke-linejoin="round"/>'
            '<ellipse cx="34" cy="84" rx="16" ry="12" fill="#fff4dc"/><ellipse cx="82" cy="74" rx="16" ry="12" fill="#fff4dc"/>')
    if slashed:
        body += '<line x1="16" y1="16" x2="104" y2="104" stroke="#7a1840" stroke-width="12" stroke-linecap="round"/>'
    write("icon_music_off" if slashed else "icon_music_on", svg(120, 120, body))


def speaker(slashed):
    body = '<path d="M18 46 H38 L64 22 V98 L38 74 H18 Z" fill="#fff4dc" stroke-linejoin="round"/>'
    if slashed:
        body += '<line x1="76" y1="42" x2="104" y2="78" stroke="#fff4dc" stroke-width="10" stroke-linecap="round"/>' \
                '<line x1="104" y1="42" x2="76" y2="78" stroke="#fff4dc" stroke-width="10" stroke-linecap="round"/>'
    else:
        body += '<path d="M76 44 Q88 60 76 76" fill="none" stroke="#fff4dc" stroke-width="9" stroke-linecap="round"/>' \
                '<path d="M88 32 Q108 60 88 88" fill="none" stroke="#fff4dc" stroke-width="9" stroke-linecap="round"/>'
    write("icon_sound_off" if slashed else "icon_sound_on", svg(120, 120, body))


def globe():
    body = ('<circle cx="60" cy="60" r="42" fill="none" stroke="#fff4dc" stroke-width="9"/>'
            '<ellipse cx="60" cy="60" rx="18" ry="42" fill="none" stroke="#fff4dc" stroke-width="7"/>'
            '<line x1="18" y1="60" x2="102" y2="60" stroke="#fff4dc" stroke-width="7"/>'
            '<path d="M26 38 H94 M26 82 H94" stroke="#fff4dc" stroke-width="6"/>')
    write("icon_language", svg(120, 120, body))


def small_marks():
    write("red_point", svg(48, 48, '<circle cx="24" cy="26" r="20" fill="#7e0c20"/><circle cx="24" cy="23" r="18" fill="#ff3b4e"/>'
                                   '<ellipse cx="18" cy="15" rx="7" ry="4" fill="#ffffff" fill-opacity="0.6"/>'))
    write("tip_bubble", svg(300, 160, '<rect x="4" y="4" width="292" height="124" rx="28" fill="#3a1236" fill-opacity="0.92"/>'
                                      '<path d="M130 126 L150 154 L170 126 Z" fill="#3a1236" fill-opacity="0.92"/>'))
    write("battery_frame", svg(120, 60, '<rect x="4" y="6" width="100" height="48" rx="10" fill="none" stroke="#fff4dc" stroke-width="6"/>'
                                        '<rect x="106" y="20" width="10" height="20" rx="4" fill="#fff4dc"/>'))
    write("battery_fill", svg(88, 36, '<rect x="0" y="0" width="88" height="36" rx="6" fill="#7cf07a"/>'))
    write("switch_on", svg(200, 100, vgrad_body("on", "#9be86a", "#3fae3a", "#267a2a", True), vgrad("on", "#9be86a", "#3fae3a")))
    write("switch_off", svg(200, 100, vgrad_body("off", "#d6c8d0", "#9c8a96", "#6a5a66", False), vgrad("off", "#d6c8d0", "#9c8a96")))
    write("lang_plate", svg(600, 140, '<rect x="4" y="10" width="592" height="126" rx="40" fill="#1a0519" fill-opacity="0.25"/>'
                                      '<rect x="4" y="4" width="592" height="126" rx="40" fill="#f0b66a"/>'
                                      '<rect x="10" y="10" width="580" height="112" rx="34" fill="#fff6e6"/>'))
    write("progress_plate", svg(800, 140, '<rect x="4" y="10" width="792" height="126" rx="36" fill="#1a0519" fill-opacity="0.2"/>'
                                          '<rect x="4" y="4" width="792" height="126" rx="36" fill="#f3d3a4"/>'
                                          '<rect x="10" y="10" width="780" height="112" rx="30" fill="#fff6e6"/>'))


def vgrad_body(gid, top, bottom, rim, on):
    knob = 150 if on else 50
    return (f'<rect x="4" y="10" width="192" height="86" rx="43" fill="#1a0519" fill-opacity="0.3"/>'
            f'<rect x="4" y="4" width="192" height="86" rx="43" fill="{rim}"/>'
            f'<rect x="8" y="8" width="184" height="76" rx="38" fill="url(#{gid})"/>'
            f'<circle cx="{knob}" cy="47" r="34" fill="#fffaf0"/><circle cx="{knob}" cy="43" r="26" fill="#ffffff"/>')


def main():
    os.makedirs(OUT, exist_ok=True)
    coupon()
    infinite_lives()
    bag()
    chest("chest_closed", False)
    chest("chest_open", True)
    chest("chest_airdrop", False, parachute=True)
    cell("cell", "#fffaf0", "#ffe3b8", "#e0a060")
    cell("cell_done", "#dcffd8", "#a8efa4", "#3fae3a")
    cell("cell_big", "#fff0fa", "#ffc8e6", "#e0468f")
    big_tick()
    calendar_icon()
    disc("disc_pink", "#ff9ccf", "#d6338a", "#8a1a52")
    disc("disc_green", "#b6f28a", "#3fae3a", "#1f6a24")
    disc("disc_caramel", "#ffd08a", "#d9822e", "#7a3a10")
    disc("disc_blue", "#9ccbff", "#3a86ec", "#1f4f9c")
    gear()
    video_icon()
    note(False)
    note(True)
    speaker(False)
    speaker(True)
    globe()
    small_marks()


if __name__ == "__main__":
    main()
