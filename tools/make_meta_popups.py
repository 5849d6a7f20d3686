#!/usr/bin/env python3
"""Writes the templates of the popups around the map and the reward icon table.

The reward popup (Prefabs/GetItemPopup, shown in the map and the play scene), the bag, the chests and
star rewards, the daily calendar, the video popups and the settings and language popups
(Prefabs/Map/...), and assets/RewardIcons.json, the icons of every item kind. Layout in reference
pixels of the 1080 x 1920 canvas, in the style of the map's popups (tools/make_start_screens.py);
sprites from tools/meta_art.py, the boosters' own icons and the map's art.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_start_screens import button, img, o, rt, slider, stretch, txt, write_json  # noqa: E402

M = "Sprites/Meta/"
PANEL = dict(imageType="Sliced", border=[80, 80, 80, 80])
BROWN = "#7a3a10"
BERRY = "#7a1840"

# One icon per RewardType value, in order.
REWARD_ICONS = ["Sprites/Booster/single", "Sprites/Booster/row", "Sprites/Booster/column", "Sprites/Booster/rainbow",
                "Sprites/Booster/oven", "Sprites/Booster/five_moves", "Sprites/Booster/begin_rainbow",
                "Sprites/Booster/begin_bomb", "Sprites/Map/coin", M + "coupon", M + "infinite_lives"]


def panel(size, children, pos=(0, 0), title_key=None, title=""):
    kids = []
    if title_key:
        kids.append(o("Ribbon", [rt((0, size[1] // 2 - 20), (700, 160)),
                                 img("Sprites/Map/ribbon", raycast=False, imageType="Sliced", border=[70, 70, 70, 70])], [
            o("Title", [stretch((40, 30, 40, 10))] + txt(title, 70, "#ffffff", "#7a1840e6", 6, key=title_key))]))
    return o("Panel", [rt(pos, size), img("Sprites/Map/panel", **PANEL),
                       {"type": "Animator", "controller": "Animations/UI/Popup", "updateMode": "UnscaledTime"}],
             kids + children)


def close_button(size):
    return button("Close Button", (size[0] // 2 - 40, size[1] // 2 - 40), (120, 120), "Sprites/Map/close")


def popup(name, component, panel_node, extra=()):
    return o(name, [stretch(), {"type": "Popup"}, component], [panel_node] + list(extra))


def reward_cell(name, path, pos, size=(200, 240), sprite=M + "cell", day_key=None, day_text="", active=True):
    """A RewardItem at `path` in its template: background, glow (hidden once taken), icon, amount,
    tick; with a day label."""
    p = path + "/"
    fields = {"type": "RewardItem", "icon": p + "Icon", "amount": p + "Amount", "tick": p + "Tick",
              "tickImages": [p + "Tick"], "tickHide": p + "Glow", "succBg": p + "Done"}
    kids = [
        o("Bg", [stretch(), img(sprite, raycast=False)]),
        o("Done", [stretch(), img(M + "cell_done", raycast=False)], active=False),
        o("Glow", [rt((0, 12), (size[0] - 20, size[0] - 20)), img("Sprites/Effects/glow", color=[1, 0.9, 0.6, 0.8], raycast=False)]),
        o("Icon", [rt((0, 16), (size[0] * 0.62, size[0] * 0.62)), img(raycast=False)]),
        o("Amount", [rt((0, -size[1] // 2 + 44), (size[0] - 16, 64))] + txt("+1", 46, "#ffffff", "#7a3a10e6", 4)),
    ]
    if day_key or day_text:
        fields["dayOutline"] = p + "Day"
        kids.insert(2, o("Day", [rt((0, size[1] // 2 - 34), (size[0] - 10, 52))] +
                         txt(day_text, 36, "#ffffff", "#b52a6ce6", 4, key=day_key)))
    kids.append(o("Tick", [rt((size[0] // 2 - 40, -size[1] // 2 + 60), (90, 90)), img(M + "tick_big", raycast=False)], active=False))
    return o(name, [rt(pos, size), fields], kids, active)


# ---------------------------------------------------------------- reward popup

def get_item_popup():
    cells, rows = [], []
    for r in range(2):
        row = []
        for c in range(3):
            k = r * 3 + c
            path = f"Panel/Rows/Row {r}/Cell {k}"
            row.append(reward_cell(f"Cell {k}", path, (-240 + 240 * c, 0), active=False))
            cells.append(path)
        rows.append(o(f"Row {r}", [rt((0, 150 - 290 * r), (760, 260))], row, active=r == 0))
    fields = {"type": "GetItemPopup", "coinAmount": "Coins/Text", "package": "Bag", "getBtn": "Panel/Get Button",
              "adBtn": "Panel/Ad Button", "closeBtn": "Panel/Close Button", "adTip": "Panel/Ad Tip", "items": cells}
    size = (940, 1100)
    body = panel(size, [
        o("Rays", [rt((0, 20), (900, 900)), img("Sprites/Popups/sunburst", color=[1, 0.85, 0.5, 0.35], raycast=False)]),
        o("Rows", [rt((0, 40), (760, 600))], rows),
        button("Get Button", (0, -400), (520, 180), "Sprites/Map/button_green", "Collect", 76, key="GetItemPopup_Get"),
        o("Ad Tip", [rt((0, -250), (820, 70))] + txt("Watch a video to double it", 44, BROWN, None, key="Ad_DoubleReward"),
          active=False),
        button("Ad Button", (0, -400), (560, 180), "Sprites/Map/button_pink", "Double", 72, key="GetItemPopup_Double",
               outline="#6e1a44cc", active=False,
               children=[o("Video", [rt((-200, 6), (96, 96)), img(M + "icon_video", raycast=False)])]),
        close_button(size),
    ], title_key="GetItemPopup_Title", title="You got")
    coins = o("Coins", [rt((-250, -110), (300, 90), anchor=(0.5, 1)), img("Sprites/Map/pill_dark", raycast=False)], [
        o("Icon", [rt((-130, 0), (100, 100)), img("Sprites/Map/coin", raycast=False)]),
        o("Text", [rt((20, 0), (180, 70))] + txt("0", 50, outline="#2a0a26cc", width=3))])
    bag = o("Bag", [rt((130, 220), (170, 170), anchor=(0, 0)), img(M + "bag", raycast=False)])
    write_json("Prefabs/GetItemPopup.json", popup("Get Item Popup", fields, body, [coins, bag]))
    write_json("RewardIcons.json", {"rewardSprit": REWARD_ICONS})


if __name__ == "__main__":
    get_item_popup()
