#!/usr/bin/env python3
"""Writes the play HUD's templates: the top bar with the target panel, the score pop-ups, the gold
star, the reward flyer and the moves ring. Run from anywhere; writes under assets/Prefabs and
assets/Effects."""

import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2] / "assets"
UI = "Sprites/PlayScene/"
CREAM = "#fff4dc"
BERRY_OUTLINE = "#5a123fe6"
COCOA_OUTLINE = "#6b3416e6"


def write(path, tree):
    out = ROOT / (path + ".json")
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_text(json.dumps(tree, indent=1, ensure_ascii=False) + "\n")


def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch(inset=0):
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
            "offsetMin": [inset, inset], "offsetMax": [-inset, -inset]}


def image(sprite, **extra):
    c = {"type": "Image", "sprite": sprite, "raycastTarget": False}
    c.update(extra)
    return c


def text(value, size, color=CREAM, outline=BERRY_OUTLINE, width=4, align="MiddleCenter", **extra):
    c = {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align,
         "bold": True, "outlineWidth": width, "outlineColor": outline, "raycastTarget": False,
         "wrap": False}
    c.update(extra)
    return c


def node(name, components, children=None, active=True):
    n = {"name": name, "components": components}
    if children:
        n["children"] = children
    if not active:
        n["active"] = False
    return n


TARGETS = "Top/Targets/"


def target_slot(k):
    return node(f"Slot{k}", [rect((0, 0), (120, 150))], [
        node("Plate", [rect((0, 14), (120, 120)), image(UI + "target_plate")]),
        node("Icon", [rect((0, 14), (92, 92)), image("", preserveAspect=True)]),
        node("Amount", [rect((0, -52), (130, 56)), text("0", 46)]),
        node("Tick", [rect((34, -40), (60, 60)), image(UI + "tick")], active=False),
    ])


def star(k, x):
    return node(f"Star{k}", [rect((x, 0), (78, 78)), image(UI + "star_empty")])


def hud():
    bar_width = 300
    top = node("Top", [
        {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
         "offsetMin": [18, -370], "offsetMax": [-18, -60]},
        image(UI + "hud_panel", imageType="Sliced", border=[60, 60, 60, 60]),
    ], [
        node("Targets", [rect((-316, -8), (372, 160)),
                         {"type": "UITarget",
                          **{f"target{k}": f"{TARGETS}Slot{k}/Icon" for k in range(1, 5)},
                          **{f"target{k}Amount": f"{TARGETS}Slot{k}/Amount" for k in range(1, 5)},
                          **{f"target{k}Tick": f"{TARGETS}Slot{k}/Tick" for k in range(1, 5)}},
                         {"type": "CenteredRow", "spacing": 126, "width": 372}],
             [target_slot(k) for k in range(1, 5)]),
        node("Moves", [rect((0, -2), (250, 250))], [
            node("MovesTip", [rect((0, 0), (330, 330))], [
                node("Glow", [rect((0, 0), (330, 330)), image(UI + "moves_glow")]),
                node("Bang Left", [rect((-150, 70), (58, 88)), image(UI + "moves_bang")]),
                node("Bang Right", [rect((150, 70), (58, 88)), image(UI + "moves_bang")]),
            ], active=False),
            node("Badge", [rect((0, 0), (250, 250)), image(UI + "moves_badge")]),
            node("Icon", [rect((0, 62), (78, 52)), image(UI + "moves_icon")]),
            node("MovesText", [rect((0, -14), (220, 120)), text("0", 104, width=6, bestFit=True, minSize=60,
                                                                  maxSize=104)]),
        ]),
        node("Level", [rect((320, 84), (210, 84)), image(UI + "level_ribbon")], [
            node("LevelText", [stretch(), text("Lv 1", 40, width=3, bestFit=True, minSize=24, maxSize=40)]),
        ]),
        node("ScoreText", [rect((320, 10), (330, 70)),
                           text("0", 58, color="#7a3d1f", outline="#fff4dccc", width=3)]),
        node("Progress", [rect((320, -78), (bar_width, 46)), {"type": "Slider", "interactable": False,
                                                               "greyWhenDisabled": False}], [
            node("Track", [stretch(), image(UI + "bar_track", imageType="Sliced", border=[26, 26, 26, 26])]),
            node("Fill", [stretch(6), image(UI + "bar_fill", imageType="Filled", fillMethod="Horizontal",
                                            fillOrigin=0, fillAmount=0)]),
            node("Stars", [stretch()], [star(k, (p - 0.5) * (bar_width - 30))
                                         for k, p in ((1, 0.33), (2, 0.66), (3, 1.0))]),
        ]),
    ])
    win_bg = node("WinBG", [stretch(-400), {"type": "Image", "sprite": "", "color": "#0a0a0a99", "coversWindow": True}],
                  active=False)
    return {
        "name": "HUD",
        "components": [stretch(), {
            "type": "UITop",
            "uiTarget": "Top/Targets",
            "levelText": "Top/Level/LevelText",
            "scoreText": "Top/ScoreText",
            "movesText": "Top/Moves/MovesText",
            "progressImg": "Top/Progress/Fill",
            "Slider": "Top/Progress",
            "progressStar1": "Top/Progress/Stars/Star1",
            "progressStar2": "Top/Progress/Stars/Star2",
            "progressStar3": "Top/Progress/Stars/Star3",
            "movesTip": "Top/Moves/MovesTip",
            "winBG": "WinBG",
            "duration": 0.5,
        }],
        "children": [top, win_bg],
    }


SCORE_COLORS = {"Blue": "#4fb6ff", "Green": "#4fd88a", "Orange": "#ff9d3c", "Purple": "#b77bff",
                "Red": "#ff5f7e", "Yellow": "#ffd23a"}


def cookie_score(title, color):
    return {
        "name": "CookieScore" + title,
        "components": [rect((0, 0), (200, 90)),
                       {"type": "CookieScoreText", "scoreText": "Text", "textObj": "Text", "DestoryTime": 0.8}],
        "children": [node("Text", [
            rect((0, 0), (200, 90)),
            {"type": "CanvasGroup"},
            {"type": "Animator", "states": [{
                "name": "Pop", "length": 0.8,
                "scale": [[0, 0.5], [0.15, 1.15, "OutBack"], [0.3, 1]],
                "position": [[0, [0, 0]], [0.8, [0, 70], "OutQuad"]],
                "alpha": [[0, 1], [0.5, 1], [0.8, 0, "InQuad"]]}]},
            text("0", 54, color=color, outline="#4a1538f0", width=4),
        ], active=False)],
    }


def main():
    write("Prefabs/PlayScene/UI/HUD", hud())
    for title, color in SCORE_COLORS.items():
        write("Prefabs/PlayScene/CookieScore/CookieScore" + title, cookie_score(title, color))
    write("Prefabs/PlayScene/UI/StarGold", {
        "name": "StarGold", "layer": "On Top UI",
        "components": [{"type": "SpriteRenderer", "sprite": UI + "star_gold", "sortingLayer": "On Top UI",
                        "size": [0.8, 0.8]}]})
    # The pictures come from the reward icon table (assets/RewardIcons.json) by reward kind number.
    write("Prefabs/PlayScene/FlyItem", {
        "name": "FlyItem",
        "components": [rect((0, 0), (10, 10)),
                       {"type": "SimpleFlyItem", "images": ["Picture1", "Picture2"]}],
        "children": [node(f"Picture{k}", [rect((0, 0), (110, 110)), image("", preserveAspect=True)], active=False)
                     for k in (1, 2)],
    })


if __name__ == "__main__":
    main()
