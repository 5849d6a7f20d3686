#!/usr/bin/env python3
"""Writes the booster panel's and the booster purchase popup's art (SVG, assets/Sprites/Booster) and
their templates (assets/Prefabs/PlayScene/BoosterPanel, UIBoosterPopup). Run from anywhere."""

import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2] / "assets"
ART = ROOT / "Sprites" / "Booster"
SP = "Sprites/Booster/"
CREAM = "#fff4dc"
BERRY_OUTLINE = "#5a123fe6"
SHADOW = '<{shape} fill="#1a0519" fill-opacity="0.35"/>'


def svg(name, w, h, body, defs=""):
    ART.mkdir(parents=True, exist_ok=True)
    text = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            + (f"<defs>{defs}</defs>\n" if defs else "") + body.strip() + "\n</svg>\n")
    (ART / (name + ".svg")).write_text(text)


def lin(id_, top, bottom):
    return (f'<linearGradient id="{id_}" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0%" stop-color="{top}"/>'
            f'<stop offset="100%" stop-color="{bottom}"/></linearGradient>')


def stop(offset, color):
    # The SVG reader takes no alpha in a colour: a #rrggbbaa stop becomes a colour and an opacity.
    if len(color) == 9:
        return (f'<stop offset="{offset}" stop-color="{color[:7]}" '
                f'stop-opacity="{int(color[7:], 16) / 255:.2f}"/>')
    return f'<stop offset="{offset}" stop-color="{color}"/>'


def rad(id_, stops, cx="42%", cy="35%", r="70%"):
    s = "".join(stop(o, c) for o, c in stops)
    return f'<radialGradient id="{id_}" cx="{cx}" cy="{cy}" r="{r}">{s}</radialGradient>'


def art():
    # The tray the five buttons sit on: caramel rim, berry-dark inside, a soft top shine.
    svg("panel", 240, 160, """
<rect x="4" y="14" width="232" height="142" rx="64" fill="#1a0519" fill-opacity="0.4"/>
<rect x="4" y="4" width="232" height="142" rx="64" fill="url(#rim)"/>
<rect x="14" y="14" width="212" height="122" rx="54" fill="url(#in)"/>
<rect x="40" y="20" width="160" height="14" rx="7" fill="#ffffff" fill-opacity="0.25"/>
""", lin("rim", "#f3be78", "#b8702f") + lin("in", "#7a2566", "#4a0f42"))
    # A round cream button with a caramel rim; the button shrinks and darkens while pressed.
    svg("button", 200, 200, """
<circle cx="100" cy="108" r="92" fill="#1a0519" fill-opacity="0.4"/>
<circle cx="100" cy="100" r="92" fill="url(#rim)"/>
<circle cx="100" cy="98" r="80" fill="url(#face)"/>
<ellipse cx="84" cy="52" rx="44" ry="18" fill="#ffffff" fill-opacity="0.6"/>
""", lin("rim", "#ffd79a", "#c77a34") + rad("face", [("0%", "#fffdf6"), ("70%", "#ffe9c4"), ("100%", "#f2c98a")]))
    # The armed highlight: a warm golden glow ring around the button.
    svg("active", 240, 240, """
<circle cx="120" cy="120" r="112" fill="url(#glow)"/>
<circle cx="120" cy="120" r="98" fill="none" stroke="#ffd23a" stroke-width="12"/>
<circle cx="120" cy="120" r="98" fill="none" stroke="#fff6c8" stroke-width="4"/>
""", rad("glow", [("0%", "#ffe48a00"), ("70%", "#ffd23a00"), ("84%", "#ffd23acc"), ("100%", "#ffb02000")],
         cx="50%", cy="50%", r="50%"))
    # The lock: the button veiled in dark berry with a golden padlock.
    svg("lock", 200, 200, """
<circle cx="100" cy="100" r="86" fill="#2a0a2a" fill-opacity="0.72"/>
<path d="M72 92 V72 a28 28 0 0 1 56 0 V92" fill="none" stroke="#c9813c" stroke-width="16" stroke-linecap="round"/>
<path d="M72 92 V72 a28 28 0 0 1 56 0 V92" fill="none" stroke="#ffd79a" stroke-width="6" stroke-linecap="round"/>
<rect x="56" y="88" width="88" height="70" rx="16" fill="url(#body)"/>
<circle cx="100" cy="116" r="9" fill="#6b3416"/>
<rect x="96" y="118" width="8" height="20" rx="4" fill="#6b3416"/>
<rect x="64" y="94" width="72" height="10" rx="5" fill="#ffffff" fill-opacity="0.4"/>
""", lin("body", "#ffd23a", "#d08a1c"))
    # Count badge: a berry gum drop.
    svg("badge", 100, 100, """
<circle cx="50" cy="54" r="44" fill="#1a0519" fill-opacity="0.35"/>
<circle cx="50" cy="50" r="44" fill="#fff4dc"/>
<circle cx="50" cy="50" r="37" fill="url(#b)"/>
<ellipse cx="42" cy="30" rx="20" ry="9" fill="#ffffff" fill-opacity="0.4"/>
""", rad("b", [("0%", "#ff7fc0"), ("60%", "#d6338a"), ("100%", "#9c1763")]))
    # Buy-more mark: a mint plus.
    svg("add", 100, 100, """
<circle cx="50" cy="54" r="44" fill="#1a0519" fill-opacity="0.35"/>
<circle cx="50" cy="50" r="44" fill="#fff4dc"/>
<circle cx="50" cy="50" r="37" fill="url(#g)"/>
<rect x="42" y="26" width="16" height="48" rx="8" fill="#ffffff"/>
<rect x="26" y="42" width="48" height="16" rx="8" fill="#ffffff"/>
""", rad("g", [("0%", "#b6f58a"), ("60%", "#4fc24a"), ("100%", "#267a2a")]))

    # Single breaker: a wooden baker's mallet with a cookie crack.
    svg("single", 160, 160, """
<g transform="rotate(-35 80 80)">
<rect x="72" y="62" width="16" height="84" rx="8" fill="url(#wood)"/>
<rect x="74" y="66" width="5" height="74" rx="2.5" fill="#ffffff" fill-opacity="0.3"/>
<rect x="34" y="22" width="92" height="50" rx="18" fill="url(#head)"/>
<rect x="30" y="26" width="14" height="42" rx="6" fill="#b8702f"/>
<rect x="116" y="26" width="14" height="42" rx="6" fill="#b8702f"/>
<rect x="48" y="28" width="60" height="10" rx="5" fill="#ffffff" fill-opacity="0.45"/>
</g>
<path d="M22 130 l14 -8 l-4 14 l16 -4" fill="none" stroke="#ffd23a" stroke-width="6" stroke-linecap="round" stroke-linejoin="round"/>
<circle cx="134" cy="128" r="6" fill="#ffd23a"/>
""", lin("wood", "#d99a5b", "#8d4f22") + lin("head", "#f0b56a", "#b06a2c"))

    def rolling_pin(rotate):
        return f"""
<g transform="rotate({rotate} 80 80)">
<path d="M10 80 l18 -16 v32 z" fill="#ff5f9e"/>
<path d="M150 80 l-18 -16 v32 z" fill="#ff5f9e"/>
<rect x="34" y="66" width="12" height="28" rx="6" fill="#8d4f22"/>
<rect x="114" y="66" width="12" height="28" rx="6" fill="#8d4f22"/>
<rect x="44" y="56" width="72" height="48" rx="22" fill="url(#pin)"/>
<rect x="52" y="62" width="56" height="10" rx="5" fill="#ffffff" fill-opacity="0.5"/>
<rect x="58" y="56" width="8" height="48" fill="#ff5f9e" fill-opacity="0.85"/>
<rect x="78" y="56" width="8" height="48" fill="#fff4dc" fill-opacity="0.9"/>
<rect x="98" y="56" width="8" height="48" fill="#ff5f9e" fill-opacity="0.85"/>
</g>"""
    pin = lin("pin", "#ffe2a3", "#d08a3c")
    # Row and column breakers: a striped rolling pin with arrows along its sweep.
    svg("row", 160, 160, rolling_pin(0), pin)
    svg("column", 160, 160, rolling_pin(90), pin)
    # Rainbow breaker: a chocolate ball with rainbow sprinkles and a sparkle.
    sprinkles = [("#ff5f7e", 54, 58, 20), ("#ffd23a", 92, 50, -30), ("#4fd88a", 108, 84, 60),
                 ("#4fb6ff", 62, 100, -50), ("#b77bff", 90, 112, 10), ("#ff9d3c", 76, 78, 80),
                 ("#4fb6ff", 114, 64, 15), ("#ff5f7e", 98, 96, -70)]
    svg("rainbow", 160, 160, """
<circle cx="80" cy="88" r="56" fill="#1a0519" fill-opacity="0.3"/>
<circle cx="80" cy="82" r="56" fill="url(#choc)"/>
""" + "".join(f'<rect x="{x - 9}" y="{y - 3.5}" width="18" height="7" rx="3.5" fill="{c}" '
              f'transform="rotate({a} {x} {y})"/>' for c, x, y, a in sprinkles) + """
<ellipse cx="62" cy="50" rx="20" ry="10" fill="#ffffff" fill-opacity="0.35"/>
<path d="M132 18 l5 13 l13 5 l-13 5 l-5 13 l-5 -13 l-13 -5 l13 -5 z" fill="#fff6c8"/>
""", rad("choc", [("0%", "#a0603a"), ("65%", "#6b3416"), ("100%", "#3d1a0a")]))
    # Oven: a little bakery oven with a glowing window and two swap arrows.
    svg("oven", 160, 160, """
<rect x="26" y="36" width="108" height="104" rx="18" fill="#1a0519" fill-opacity="0.3"/>
<rect x="26" y="30" width="108" height="104" rx="18" fill="url(#body)"/>
<rect x="34" y="38" width="92" height="16" rx="8" fill="#ffffff" fill-opacity="0.35"/>
<circle cx="48" cy="46" r="5" fill="#b8702f"/><circle cx="64" cy="46" r="5" fill="#b8702f"/>
<rect x="40" y="62" width="80" height="58" rx="12" fill="#6b3416"/>
<rect x="46" y="68" width="68" height="46" rx="9" fill="url(#fire)"/>
<circle cx="66" cy="94" r="10" fill="#c9813c"/><circle cx="92" cy="96" r="10" fill="#b06a2c"/>
<path d="M40 16 q40 -18 80 0" fill="none" stroke="#ff5f9e" stroke-width="8" stroke-linecap="round"/>
<path d="M120 16 l-14 -8 l2 14 z" fill="#ff5f9e" stroke="#ff5f9e" stroke-width="4" stroke-linejoin="round"/>
<path d="M120 148 q-40 14 -80 0" fill="none" stroke="#4fc24a" stroke-width="8" stroke-linecap="round"/>
<path d="M40 148 l14 8 l-2 -14 z" fill="#4fc24a" stroke="#4fc24a" stroke-width="4" stroke-linejoin="round"/>
""", lin("body", "#fff4dc", "#e8b97a") + rad("fire", [("0%", "#fff2a0"), ("60%", "#ffb02a"), ("100%", "#e0601c")],
                                              cx="50%", cy="60%"))
    # Pre-level kinds: five extra moves (a footprint pair and a plus), a rainbow start, a bomb start.
    svg("five_moves", 160, 160, """
<circle cx="80" cy="86" r="62" fill="#1a0519" fill-opacity="0.3"/>
<circle cx="80" cy="80" r="62" fill="url(#b)"/>
<ellipse cx="60" cy="58" rx="26" ry="12" fill="#ffffff" fill-opacity="0.35"/>
<rect x="36" y="72" width="36" height="14" rx="7" fill="#fff4dc"/>
<rect x="47" y="61" width="14" height="36" rx="7" fill="#fff4dc"/>
<path d="M122 56 H92 l-4 26 q26 -8 32 12 q4 20 -20 22 q-10 0 -16 -6" fill="none" stroke="#fff4dc"
 stroke-width="12" stroke-linecap="round" stroke-linejoin="round"/>
""", rad("b", [("0%", "#ff7fc0"), ("60%", "#d6338a"), ("100%", "#9c1763")]))
    svg("begin_rainbow", 160, 160, """
<path d="M20 118 a60 60 0 0 1 120 0" fill="none" stroke="#ff5f7e" stroke-width="10"/>
<path d="M30 118 a50 50 0 0 1 100 0" fill="none" stroke="#ffd23a" stroke-width="10"/>
<path d="M40 118 a40 40 0 0 1 80 0" fill="none" stroke="#4fd88a" stroke-width="10"/>
<path d="M50 118 a30 30 0 0 1 60 0" fill="none" stroke="#4fb6ff" stroke-width="10"/>
<circle cx="80" cy="112" r="30" fill="url(#choc)"/>
<rect x="66" y="100" width="12" height="5" rx="2.5" fill="#ff5f7e" transform="rotate(30 72 102)"/>
<rect x="84" y="96" width="12" height="5" rx="2.5" fill="#ffd23a" transform="rotate(-20 90 98)"/>
<rect x="88" y="116" width="12" height="5" rx="2.5" fill="#4fb6ff" transform="rotate(50 94 118)"/>
<rect x="64" y="120" width="12" height="5" rx="2.5" fill="#b77bff"/>
<ellipse cx="72" cy="96" rx="10" ry="5" fill="#ffffff" fill-opacity="0.35"/>
""", rad("choc", [("0%", "#a0603a"), ("65%", "#6b3416"), ("100%", "#3d1a0a")]))
    svg("begin_bomb", 160, 160, """
<path d="M44 80 L12 56 L18 80 L12 104 Z" fill="#ff5f9e"/>
<path d="M116 80 L148 56 L142 80 L148 104 Z" fill="#ff5f9e"/>
<path d="M44 80 L16 62 M44 80 L16 98 M116 80 L144 62 M116 80 L144 98" stroke="#c2306e" stroke-width="3"/>
<circle cx="80" cy="86" r="42" fill="#1a0519" fill-opacity="0.3"/>
<circle cx="80" cy="80" r="42" fill="url(#c)"/>
<path d="M50 60 q30 20 60 0 M44 82 q36 22 72 0 M50 104 q30 16 60 0" fill="none" stroke="#fff4dc"
 stroke-width="7" stroke-linecap="round" stroke-opacity="0.9"/>
<ellipse cx="66" cy="54" rx="16" ry="7" fill="#ffffff" fill-opacity="0.45"/>
""", rad("c", [("0%", "#ff9ab8"), ("60%", "#e23a6e"), ("100%", "#a01848")]))

    # The purchase popup: a cream card on a caramel rim with a berry ribbon, and the pack plates.
    svg("popup_panel", 300, 300, """
<rect x="6" y="18" width="288" height="276" rx="56" fill="#1a0519" fill-opacity="0.4"/>
<rect x="6" y="6" width="288" height="276" rx="56" fill="url(#rim)"/>
<rect x="18" y="18" width="264" height="252" rx="46" fill="url(#f)"/>
<rect x="40" y="26" width="220" height="18" rx="9" fill="#ffffff" fill-opacity="0.6"/>
""", lin("rim", "#f3be78", "#b8702f") + lin("f", "#fffaf0", "#ffe6bf"))
    svg("ribbon", 400, 120, """
<path d="M10 40 H60 V110 L36 94 L10 110 Z" fill="#9c1763"/>
<path d="M390 40 H340 V110 L364 94 L390 110 Z" fill="#9c1763"/>
<rect x="40" y="12" width="320" height="86" rx="30" fill="#1a0519" fill-opacity="0.3"/>
<rect x="40" y="6" width="320" height="86" rx="30" fill="url(#r)"/>
<rect x="64" y="14" width="272" height="14" rx="7" fill="#ffffff" fill-opacity="0.35"/>
""", lin("r", "#ff6fae", "#c2306e"))
    svg("pack_plate", 200, 240, """
<rect x="4" y="12" width="192" height="224" rx="40" fill="#1a0519" fill-opacity="0.25"/>
<rect x="4" y="4" width="192" height="224" rx="40" fill="url(#p)"/>
<rect x="12" y="12" width="176" height="208" rx="34" fill="none" stroke="#ffffff" stroke-opacity="0.5" stroke-width="4"/>
""", lin("p", "#ffe9c4", "#f2c98a"))
    svg("glow", 300, 300, """
<circle cx="150" cy="150" r="150" fill="url(#g)"/>
""", rad("g", [("0%", "#fff2a0cc"), ("55%", "#ffd23a55"), ("100%", "#ffd23a00")], cx="50%", cy="50%", r="50%"))


def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch(inset=0):
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
            "offsetMin": [inset, inset], "offsetMax": [-inset, -inset]}


def image(sprite, raycast=False, **extra):
    c = {"type": "Image", "sprite": sprite, "raycastTarget": raycast}
    c.update(extra)
    return c


def text(value, size, color=CREAM, outline=BERRY_OUTLINE, width=4, **extra):
    c = {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": "MiddleCenter",
         "bold": True, "outlineWidth": width, "outlineColor": outline, "raycastTarget": False, "wrap": False}
    c.update(extra)
    return c


def node(name, components, children=None, active=True):
    n = {"name": name, "components": components}
    if children:
        n["children"] = children
    if not active:
        n["active"] = False
    return n


def write(path, tree):
    out = ROOT / (path + ".json")
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_text(json.dumps(tree, indent=1, ensure_ascii=False) + "\n")


# Field prefix, object name and icon of the five buttons, left to right.
KINDS = [("single", "Single", "single"), ("row", "Row", "row"), ("column", "Column", "column"),
         ("rainbow", "Rainbow", "rainbow"), ("oven", "Oven", "oven")]
SIZE = 176


def booster_button(name, icon, x):
    return node(name, [rect((x, 8), (SIZE, SIZE)), image(SP + "button", raycast=True),
                       {"type": "Button", "pressedScale": 0.9}], [
        node("Active", [rect((0, 0), (230, 230)), image(SP + "active")], active=False),
        node("Icon", [rect((0, 4), (120, 120)), image(SP + icon, preserveAspect=True)]),
        node("Lock", [rect((0, 0), (SIZE, SIZE)), image(SP + "lock")]),
        node("Badge", [rect((62, -58), (64, 64)), image(SP + "badge")], [
            node("Amount", [stretch(), text("0", 36, width=3)])]),
        node("Add", [rect((62, -58), (64, 64)), image(SP + "add")], active=False),
    ])


def panel():
    xs = [-380, -190, 0, 190, 380]
    buttons = [booster_button(n, icon, x) for (_, n, icon), x in zip(KINDS, xs)]
    refs = {"BoosterPopup": ""}
    for (prefix, n, _) in KINDS:
        refs[prefix + "Lock"] = f"Tray/{n}/Lock"
        refs[prefix + "Active"] = f"Tray/{n}/Active"
        refs[prefix + "Amount"] = f"Tray/{n}/Badge/Amount"
        refs["add" + n] = f"Tray/{n}/Add"
    refs["propMask"] = "PropMask"
    # The dimming goes over the top bar and under the tray, leaving the board bright.
    mask = node("PropMask", [stretch()], [
        node("Top", [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                      "offsetMin": [-200, -390], "offsetMax": [200, 200]},
                     image("", color="#1a0520a6", raycast=True)]),
        node("Bottom", [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
                         "offsetMin": [-200, -200], "offsetMax": [200, 300]},
                        image("", color="#1a0520a6", raycast=True)]),
    ], active=False)
    # Shifted right and scaled down to leave the bottom-left corner to the pause button.
    tray = node("Tray", [rect((80, 140), (1020, 230), anchor=(0.5, 0)),
                         image(SP + "panel", imageType="Sliced", border=[70, 70, 70, 70])], buttons)
    tray["scale"] = 0.85
    return {"name": "BoosterPanel",
            "components": [stretch(), {"type": "Booster", **refs},
                           {"type": "PopupOpener", "popupPrefab": "Prefabs/PlayScene/UIBoosterPopup"}],
            "children": [mask, tray]}


# Pictures by inventory number: the five in-level kinds, then the three pre-level kinds.
PICTURES = [SP + n for n in ("single", "row", "column", "rainbow", "oven", "five_moves", "begin_rainbow",
                             "begin_bomb")]


def pack(k, x, y):
    return node(f"Pack{k}", [rect((x, y), (300, 380)), image(SP + "pack_plate")], [
        node("Amount", [rect((0, 40), (260, 120)), text("x3", 96, color="#7a3d1f", outline="#fff4dccc", width=3)]),
        node("Buy", [rect((0, -120), (250, 120)), image("Sprites/ActionPoint/button_buy", raycast=True),
                     {"type": "Button", "pressedScale": 0.92}], [
            node("Coin", [rect((-70, 4), (66, 66)), image("Sprites/ActionPoint/coin")]),
            node("Cost", [rect((26, 4), (140, 80)), text("0", 56, outline="#1e5a20e6", width=4)]),
        ]),
    ])


def popup():
    return {
        "name": "UIBoosterPopup",
        "components": [stretch(), {"type": "Popup", "backButton": "Panel/Close"},
                       {"type": "Animator", "states": [
                           {"name": "Open", "length": 0.3, "scale": [[0, 0.6], [0.3, 1, "OutBack"]],
                            "alpha": [[0, 0], [0.15, 1]]},
                           {"name": "Close", "length": 0.2, "scale": [[0, 1], [0.2, 0.7, "InBack"]],
                            "alpha": [[0, 1], [0.2, 0]]}]},
                       {"type": "CanvasGroup"},
                       {"type": "UIBoosterPopup", "cost1": "Panel/Pack1/Buy/Cost", "cost2": "Panel/Pack2/Buy/Cost",
                        "amount1": "Panel/Pack1/Amount", "amount2": "Panel/Pack2/Amount",
                        "boosterImg": "Panel/Picture/Image", "title": "Panel/Ribbon/Title",
                        "description": "Panel/Description",
                        "buy1Button": "Panel/Pack1/Buy", "buy2Button": "Panel/Pack2/Buy",
                        "closeButton": "Panel/Close", "shopPopup": "Shop", "boosterSprites": PICTURES}],
        "children": [
            node("Shop", [rect((0, 0), (10, 10)), {"type": "PopupOpener", "popupPrefab": "Prefabs/Map/ShopPopup"}]),
            node("Panel", [rect((0, 0), (860, 1100)), image(SP + "popup_panel", raycast=True, imageType="Sliced",
                                                           border=[90, 90, 90, 90])], [
                node("Ribbon", [rect((0, 530), (680, 200)), image(SP + "ribbon")], [
                    node("Title", [rect((0, 20), (520, 120)), text("", 64, width=5, bestFit=True, minSize=36,
                                                                   maxSize=64)])]),
                node("Picture", [rect((0, 300), (260, 260))], [
                    node("Glow", [stretch(-40), image(SP + "glow")]),
                    node("Image", [rect((0, 0), (210, 210)), image("", preserveAspect=True)]),
                ]),
                # What the booster does, between its picture and the packs.
                node("Description", [rect((0, 105), (740, 110)),
                                     text("", 42, color="#7a3d1f", outline="#fff4dccc", width=2, wrap=True, bestFit=True,
                                          minSize=32, maxSize=42)]),
                pack(1, -190, -160), pack(2, 190, -160),
                # Below the level popup's own close button, so a second tap there cannot close both.
                node("Close", [rect((380, 380), (130, 130)), image("Sprites/ActionPoint/close", raycast=True),
                               {"type": "Button", "pressedScale": 0.9}]),
            ]),
        ],
    }


def main():
    art()
    write("Prefabs/PlayScene/BoosterPanel", panel())
    write("Prefabs/PlayScene/UIBoosterPopup", popup())


if __name__ == "__main__":
    main()
