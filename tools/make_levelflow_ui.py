#!/usr/bin/env python3
"""Writes the art and templates of the level flow's popups: the target popup that opens a level,
the bonus-time banner and the three encouragement banners (amazing, excellent, great)."""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
SPRITES = os.path.join(ROOT, "Sprites", "PlayScene")
PREFABS = os.path.join(ROOT, "Prefabs", "PlayScene", "UI")


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def target_panel_svg():
    # A cream tray with a caramel rim and a soft inner shadow, like the board's tray.
    return """<svg xmlns="http://www.w3.org/2000/svg" width="860" height="560" viewBox="0 0 860 560">
<defs>
<linearGradient id="rim" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0%" stop-color="#e9a35a"/><stop offset="100%" stop-color="#a85a22"/></linearGradient>
<linearGradient id="cream" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0%" stop-color="#fff6e4"/><stop offset="100%" stop-color="#f6dcb4"/></linearGradient>
</defs>
<rect x="14" y="26" width="832" height="524" rx="64" fill="#1a0519" fill-opacity="0.35"/>
<rect x="8" y="10" width="844" height="524" rx="64" fill="url(#rim)"/>
<rect x="30" y="32" width="800" height="480" rx="48" fill="url(#cream)"/>
<rect x="30" y="32" width="800" height="22" rx="11" fill="#c98443" fill-opacity="0.25"/>
<rect x="60" y="40" width="740" height="10" rx="5" fill="#ffffff" fill-opacity="0.6"/>
<circle cx="70" cy="474" r="10" fill="#e9a35a" fill-opacity="0.5"/>
<circle cx="790" cy="474" r="10" fill="#e9a35a" fill-opacity="0.5"/>
<circle cx="70" cy="96" r="10" fill="#e9a35a" fill-opacity="0.5"/>
<circle cx="790" cy="96" r="10" fill="#e9a35a" fill-opacity="0.5"/>
</svg>
"""


def burst_svg(light, dark):
    # Rays around a glowing disc: the backdrop of a banner word.
    import math
    rays = []
    n = 16
    for k in range(n):
        a0 = 2 * math.pi * k / n
        a1 = a0 + math.pi / n
        x0, y0 = 300 + 290 * math.cos(a0), 300 + 290 * math.sin(a0)
        x1, y1 = 300 + 290 * math.cos(a1), 300 + 290 * math.sin(a1)
        rays.append(f'<path d="M300 300 L{x0:.1f} {y0:.1f} L{x1:.1f} {y1:.1f} Z" fill="{light}" fill-opacity="0.55"/>')
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="600" height="600" viewBox="0 0 600 600">
<defs><radialGradient id="glow" cx="50%" cy="50%" r="50%"><stop offset="0%" stop-color="#fffbe8" stop-opacity="1"/><stop offset="60%" stop-color="{light}" stop-opacity="0.8"/><stop offset="100%" stop-color="{dark}" stop-opacity="0"/></radialGradient></defs>
{chr(10).join(rays)}
<circle cx="300" cy="300" r="190" fill="url(#glow)"/>
<path d="M120 150 L128 172 L150 180 L128 188 L120 210 L112 188 L90 180 L112 172 Z" fill="#ffffff"/>
<path d="M470 400 L477 420 L497 427 L477 434 L470 454 L463 434 L443 427 L463 420 Z" fill="#ffffff"/>
<path d="M480 140 L485 154 L499 159 L485 164 L480 178 L475 164 L461 159 L475 154 Z" fill="#ffffff" fill-opacity="0.85"/>
</svg>
"""


def ribbon_svg(top, bottom, tail_top, tail_bottom, fold):
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="720" height="190" viewBox="0 0 720 190">
<defs><linearGradient id="band" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0%" stop-color="{top}"/><stop offset="100%" stop-color="{bottom}"/></linearGradient>
<linearGradient id="tail" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0%" stop-color="{tail_top}"/><stop offset="100%" stop-color="{tail_bottom}"/></linearGradient></defs>
<path d="M8 70 L100 70 L100 172 L8 172 L42 121 Z" fill="url(#tail)"/>
<path d="M712 70 L620 70 L620 172 L712 172 L678 121 Z" fill="url(#tail)"/>
<path d="M84 156 L108 178 L108 156 Z" fill="{fold}"/>
<path d="M636 156 L612 178 L612 156 Z" fill="{fold}"/>
<rect x="80" y="20" width="560" height="142" rx="40" fill="#1a0519" fill-opacity="0.28"/>
<rect x="80" y="10" width="560" height="146" rx="40" fill="url(#band)"/>
<rect x="108" y="22" width="504" height="22" rx="11" fill="#ffffff" fill-opacity="0.38"/>
<rect x="94" y="132" width="532" height="8" rx="4" fill="{fold}" fill-opacity="0.35"/>
</svg>
"""


def rect(anchored=(0, 0), size=(100, 100), stretch=False):
    if stretch:
        return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [0, 0], "offsetMax": [0, 0]}
    return {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
            "anchoredPosition": list(anchored), "sizeDelta": list(size)}


def image(sprite, **extra):
    d = {"type": "Image", "sprite": sprite, "raycastTarget": False}
    d.update(extra)
    return d


def text(size, color, outline, **extra):
    d = {"type": "Text", "text": "", "fontSize": size, "color": color, "alignment": "MiddleCenter", "bold": True,
         "outlineWidth": 5, "outlineColor": outline, "raycastTarget": False, "wrap": False}
    d.update(extra)
    return d


def slot(k):
    return {
        "name": f"Slot{k}",
        "components": [rect((0, 0), (170, 210))],
        "children": [
            {"name": "Plate", "components": [rect((0, 20), (170, 170)), image("Sprites/PlayScene/target_plate")]},
            {"name": "Icon", "components": [rect((0, 20), (130, 130)), image("", preserveAspect=True)]},
            {"name": "Amount", "components": [rect((0, -78), (180, 70)),
                                              text(60, "#fff4dc", "#5a123fe6", outlineWidth=5)]},
            {"name": "Tick", "components": [rect((50, -58), (84, 84)), image("Sprites/PlayScene/tick")],
             "active": False},
        ],
    }


def target_popup():
    refs = {}
    for k in range(1, 5):
        refs[f"target{k}"] = f"Targets/Slot{k}/Icon"
        refs[f"target{k}Amount"] = f"Targets/Slot{k}/Amount"
        refs[f"target{k}Tick"] = f"Targets/Slot{k}/Tick"
    uitarget = {"type": "UITarget", "isMain": False}
    uitarget.update(refs)
    return {
        "name": "TargetPopup",
        "components": [rect(stretch=True), {"type": "Popup", "ignoreBack": True},
                       {"type": "Animator", "controller": "Animations/UI/Popup", "updateMode": "UnscaledTime"}],
        "children": [
            # As wide as its targets (the row sets it), only as tall as they need.
            {"name": "Panel", "components": [rect((0, 40), (860, 430)), image("Sprites/PlayScene/target_popup_panel", imageType="Sliced", border=[100, 100, 100, 100])],
             "children": [
                 {"name": "Ribbon", "components": [rect((0, 205), (560, 150)), image("Sprites/PlayScene/ribbon_target")],
                  "children": [
                      {"name": "Title", "components": [rect((0, 16), (460, 100)),
                                                       text(66, "#fffaf0", "#7a1646e6", bestFit=True, minSize=30, maxSize=66),
                                                       {"type": "TextLocalizedHelper", "Key": "Level_Target"}]}]},
             ]},
            # The panel copy the opening flies from: it must stay the second child.
            {"name": "Targets", "components": [rect((0, 20), (720, 230)), uitarget,
                                               {"type": "CenteredRow", "spacing": 190, "width": 720, "frame": "Panel",
                                                "framePadding": 150, "frameMinWidth": 560}],
             "children": [slot(k) for k in range(1, 5)]},
        ],
    }


BANNERS = {
    # name: (word key, burst light, burst dark, ribbon colours)
    "CompletedPopup": ("Bonus_Time", "#ffd966", "#ff9d2e", ("#ffcf4a", "#e88a16", "#c86d12", "#8f4708", "#6b3405")),
    "AmazingPopup": ("Inspiring_Amazing", "#ff9ecf", "#ff4f9a", ("#ff7fbf", "#d2337f", "#b52a6c", "#86184e", "#5e0f36")),
    "ExcellentPopup": ("Inspiring_Excellent", "#c7a6ff", "#8a52ff", ("#b48cff", "#6f3fd6", "#5a2fb0", "#3e1d80", "#2a1159")),
    "GreatPopup": ("Inspiring_Great", "#a6f0c0", "#35c46e", ("#7fe3a3", "#23a95a", "#1d8a4a", "#136434", "#0b4423")),
}


def banner(name, key):
    base = name.replace("Popup", "").lower()
    return {
        "name": name,
        "components": [rect(stretch=True), {"type": "Popup", "ignoreBack": True},
                       {"type": "Animator", "controller": "Animations/UI/Popup", "updateMode": "UnscaledTime"}],
        "children": [
            {"name": "Burst", "components": [rect((0, 120), (760, 760)), image(f"Sprites/PlayScene/burst_{base}")]},
            {"name": "Ribbon", "components": [rect((0, 120), (860, 228)), image(f"Sprites/PlayScene/ribbon_{base}")],
             "children": [
                 {"name": "Word", "components": [rect((0, 14), (620, 130)),
                                                 text(92, "#fffaf0", "#3a0a2ee6", outlineWidth=7, bestFit=True,
                                                      minSize=40, maxSize=92),
                                                 {"type": "TextLocalizedHelper", "Key": key}]}]},
        ],
    }


def main():
    write(os.path.join(SPRITES, "target_popup_panel.svg"), target_panel_svg())
    write(os.path.join(SPRITES, "ribbon_target.svg"),
          ribbon_svg("#ff7fbf", "#d2337f", "#b52a6c", "#86184e", "#5e0f36"))
    for name, (key, light, dark, ribbon) in BANNERS.items():
        base = name.replace("Popup", "").lower()
        write(os.path.join(SPRITES, f"burst_{base}.svg"), burst_svg(light, dark))
        write(os.path.join(SPRITES, f"ribbon_{base}.svg"), ribbon_svg(*ribbon))
        write(os.path.join(PREFABS, f"{name}.json"), json.dumps(banner(name, key), ensure_ascii=False, indent=1) + "\n")
    write(os.path.join(PREFABS, "TargetPopup.json"), json.dumps(target_popup(), ensure_ascii=False, indent=1) + "\n")


if __name__ == "__main__":
    main()
