#!/usr/bin/env python3
"""Writes the tutorial step overlays (assets/Prefabs/PlayScene/Help/*.json).

Each overlay is a full-screen UI layer: a light dim that lets touches through to the board, a
speech bubble with the step's localized text, a skip button, a "next" button where the step has
one, and a pointing hand that swipes over the cells of the swap the step asks for.
Run from the project root: python3 tools/make_help_overlays.py
"""
import json
import os

OUT = "assets/Prefabs/PlayScene/Help"

# (level, step): cells the hand swipes over (from, to), whether the step has a "next" button.
STEPS = {
    (1, 1): ([], True),
    (1, 2): ([10, 17], False),
    (1, 3): ([], True),  # the goal: its button lets the player start on it
    (2, 1): ([1, 8], False),
    (2, 2): ([9, 16], False),
    (2, 3): ([], False),
    (3, 1): ([2, 10], False),
    (3, 2): ([19, 27], False),
    (3, 5): ([], False),
    (4, 1): ([23, 24], False),
    (4, 2): ([41, 42], False),
    (4, 3): ([], False),
    (5, 1): ([21, 22], False),
    (5, 2): ([], False),
    (7, 1): ([], False),
    (13, 1): ([], True),
    (13, 2): ([], False),
    (20, 1): ([], False),
    # The campaign's later tutorials: the cells of the swap each level's board sets up.
    (41, 1): ([22, 31], False),
    (61, 1): ([22, 31], False),
    (101, 1): ([31, 40], False),
    (141, 1): ([45, 46], False),
    (191, 1): ([22, 31], False),
    (301, 1): ([22, 31], False),
    (341, 1): ([45], False),
    (371, 1): ([], False),
}

# Steps with a button after which the player simply plays.
LAST_WORDS = {(1, 3)}

# Steps that swaps neither hide nor end: they stay up through the player's first move (whose end finds
# the step already shown and stored, and ends the tutorial), and their button, which ends it at once,
# says "Got it" instead of "Skip".
ENDS_ITSELF = {301, 341, 371}

# Booster tutorials: step 1 points at the booster's button in the panel, step 2 (made by pressing it)
# asks for a piece to use it on.
BOOSTER_BUTTONS = {12: "Single", 14: "Row", 15: "Column", 18: "Rainbow", 25: "Oven"}
PANEL = "Canvas/BoosterPanel/Tray/"

# Map steps, shown in the level popup before the level: they point at the pre-level booster they teach
# (five moves, rainbow, bomb).
BEGIN_STEPS = {10: 1, 20: 2, 23: 3}
LEVEL_POPUP = "Canvas/Level Popup/Panel/Boosters/Booster"


def rect(anchor_min, anchor_max, pivot=(0.5, 0.5), pos=(0, 0), size=(0, 0)):
    return {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def text(key, size, color, name="Text", inset=(24, 18)):
    return {"name": name, "components": [
        rect((0, 0), (1, 1), size=(-2 * inset[0], -2 * inset[1])),
        {"type": "Text", "text": key, "fontSize": size, "color": color, "alignment": "MiddleCenter",
         "bold": True, "wrap": True, "bestFit": True, "minSize": 24, "raycastTarget": False},
        {"type": "TextLocalizedHelper", "Key": key}]}


def button(name, sprite, role, key, pos, size):
    return {"name": name, "components": [
        rect((0.5, 0), (0.5, 0), pos=pos, size=size),
        {"type": "Image", "sprite": sprite, "imageType": "Sliced", "border": [40, 40, 40, 40]},
        {"type": "HelpPopupButton", "role": role}],
        "children": [text(key, 40, "#ffffff", inset=(16, 8))]}


def overlay(level, step, cells, has_next, point_path="", name=None, key=None, in_popup=False):
    key = key or f"Help_Level{level}_Step{step}"
    bubble_children = [text(key, 46, "#5a1a4e", inset=(44, 30))]
    skip_key = "Help_GotIt" if level in ENDS_ITSELF else "Help_Skip"
    if in_popup:
        # In the level popup (940 x 1360, centred): over its stars, which a level not yet played has
        # none of, so the targets, the boosters and Play stay in view.
        bubble_rect = rect((0.5, 0.5), (0.5, 0.5), pos=(-110, 445), size=(700, 190))
        skip = button("Skip", "Sprites/Help/skip", "skip", skip_key, (350, 445), (200, 90))
        skip["components"][0]["anchorMin"] = skip["components"][0]["anchorMax"] = [0.5, 0.5]
    elif point_path:
        # A booster step keeps the board's bottom row and the tray in view: a shorter bubble in the
        # gap between them (the tray's top is at 233, a nine-row board's bottom at 434), Skip beside it.
        bubble_rect = rect((0.5, 0), (0.5, 0), pos=(-120, 330), size=(760, 170))
        skip = button("Skip", "Sprites/Help/skip", "skip", skip_key, (390, 330), (200, 90))
    else:
        bubble_rect = rect((0.5, 0), (0.5, 0), pos=(0, 450), size=(900, 230))
        # Under the bubble's lower edge (at 335), not over it.
        skip = button("Skip", "Sprites/Help/skip", "skip", skip_key, (340, 272), (200, 90))
    children = [
        {"name": "Dim", "components": [rect((0, 0), (1, 1)),
                                       {"type": "Image", "color": "#1a041840", "raycastTarget": False}]},
        {"name": "Bubble", "components": [
            bubble_rect,
            {"type": "Image", "sprite": "Sprites/Help/bubble", "imageType": "Sliced",
             "border": [44, 44, 44, 44], "raycastTarget": False}],
         "children": bubble_children},
        skip,
    ]
    if has_next:
        # A step that ends the script's talking starts play; the others lead to the next step.
        label = "Help_Play" if (level, step) in LAST_WORDS else "Help_Next"
        children.append(button("Next", "Sprites/Help/next", "next", label, (0, 266), (260, 100)))
    children.append({"name": "Hand", "components": [
        rect((0.5, 0.5), (0.5, 0.5), pivot=(0.5, 1), pos=(0, 0) if cells else (0, -40), size=(130, 162)),
        {"type": "Image", "sprite": "Sprites/Help/hand", "raycastTarget": False}]})
    if not cells and not point_path:
        # Nothing on the board to point at: the hand points up at the bubble's message instead.
        children[-1]["components"][0]["anchorMin"] = [0.5, 0]
        children[-1]["components"][0]["anchorMax"] = [0.5, 0]
        children[-1]["components"][0]["anchoredPosition"] = [-380, 260]
        children[-1]["active"] = False
    popup = {"type": "HelpPopup", "arrow": "Hand", "pointAt": cells}
    if point_path:
        popup["pointAtPath"] = point_path
    return {"name": name or f"Level {level} Step {step}",
            "components": [rect((0, 0), (1, 1)), popup],
            "children": children}


def main():
    os.makedirs(OUT, exist_ok=True)
    made = {}
    for (level, step), (cells, has_next) in sorted(STEPS.items()):
        made[f"Level{level}Step{step}"] = overlay(level, step, cells, has_next)
    for level, button in BOOSTER_BUTTONS.items():
        made[f"Level{level}Step1"] = overlay(level, 1, [], False, point_path=PANEL + button)
        made[f"Level{level}Step2"] = overlay(level, 2, [], False, key="Help_Booster_Step2")
    for level, booster in BEGIN_STEPS.items():
        made[f"Level{level}BeginStep1"] = overlay(level, 1, [], False, point_path=LEVEL_POPUP + str(booster),
                                                  name=f"Level {level} Begin Step 1",
                                                  key=f"Help_Level{level}_BeginStep1", in_popup=True)
    for name, tree in sorted(made.items()):
        with open(os.path.join(OUT, name + ".json"), "w", encoding="utf-8") as f:
            json.dump(tree, f, ensure_ascii=False, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
