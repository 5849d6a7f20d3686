#!/usr/bin/env python3
"""Writes the templates of the daily-task popup (Prefabs/Map/DailyTaskPopup), the fortune wheel
(Prefabs/Map/LuckySpinPopup), the online-time counter (Prefabs/OnlineCD) and the chests' wobble
(Animations/UI/ChestWobble). Layout in reference pixels of the 1080 x 1920 canvas, in the style of the
other popups around the map (tools/make_meta_popups.py); sprites from tools/wheel_art.py and
tools/meta_art.py.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_meta_popups import close_button, panel, popup, reward_cell  # noqa: E402
from make_start_screens import button, img, o, rt, slider, stretch, txt, write_json  # noqa: E402

M = "Sprites/Meta/"
BROWN = "#7a3a10"

# Task kind, title key, title, icon, button label key.
TASKS = [
    (0, "TASK_WATCK_VIDEO", "Watch videos", M + "icon_video"),
    (1, "TASK_USE_PROPS", "Use boosters", "Sprites/Booster/single"),
    (2, "TASK_PASS_LEVELS", "Pass levels", M + "icon_flag"),
    (3, "TASK_RECEK_CHEAST", "Open the air-drop chest", M + "chest_airdrop"),
    (4, "TASK_ONLINE_MINUTE", "Play time", M + "icon_clock"),
]


def task_row(kind, key, title, icon, y):
    name = f"Task {kind}"
    path = f"Panel/Rows/{name}/"
    cell = reward_cell("Reward", path + "Reward", (170, 0), size=(150, 170))
    cd = []
    fields = {"type": "DailyTaskPopup", "progress": path + "Progress", "goBtn": path + "Go Button",
              "rewardItems": [path + "Reward"], "CurTaskType": kind, "ButtonText": path + "Go Button/Label",
              "Pop": ".", "levelPopup": "."}
    if kind == 4:
        fields["CD"] = path + "Go Button/Countdown"
        cd = [o("Countdown", [stretch((10, 16, 10, 4))] + txt("10:00", 50, outline="#1a4d1acc"))]
    go = button("Go Button", (335, 0), (200, 120), "Sprites/Map/button_green", "Go", 50, key=None, children=cd)
    if cd:
        # The online row shows its countdown until the time is played.
        go["children"][-1]["active"] = False
    return o(name, [rt((0, y), (880, 196)), fields], [
        o("Bg", [stretch(), img(M + "task_row", raycast=False, imageType="Sliced", border=[40, 40, 40, 40])]),
        o("Icon", [rt((-365, 4), (120, 120)), img(icon, raycast=False)]),
        o("Title", [rt((-100, 40), (380, 64))] + txt(title, 44, BROWN, None, key=key, align="MiddleLeft")),
        slider("Progress", (-100, -36), (380, 44), "Sprites/Map/slider_fill", path + "Progress", value=0),
        cell,
        go,
    ])


def daily_task_popup():
    size = (940, 1340)
    rows = [task_row(k, key, title, icon, 440 - 210 * i) for i, (k, key, title, icon) in enumerate(TASKS)]
    body = panel(size, [
        o("Tip", [rt((0, 510), (820, 60))] + txt("Finish daily tasks for sweet rewards", 40, BROWN, None,
                                                   key="DailyTaskPopup_Tip")),
        o("Rows", [rt((0, -75), (880, 1100))], rows),
        close_button(size),
    ], title_key="DailyTaskPopup_Title", title="Daily Tasks")
    # Every row closes this popup and opens the level popup through the opener on its root.
    root = popup("Daily Task Popup", {"type": "PopupOpener", "popupPrefab": "Prefabs/Map/LevelPopup"}, body)
    write_json("Prefabs/Map/DailyTaskPopup.json", root)


def wheel_cells():
    cells, paths = [], []
    for i in range(8):
        theta = 22.5 + 45 * i
        a = math.radians(theta)
        pos = (-250 * math.sin(a), 250 * math.cos(a))
        path = f"Panel/Wheel/Disc/Prize {i}"
        cell = o(f"Prize {i}", [rt((round(pos[0], 1), round(pos[1], 1)), (140, 150)),
                                {"type": "RewardItem", "icon": path + "/Icon", "amount": path + "/Amount"}], [
            o("Icon", [rt((0, 18), (104, 104)), img(raycast=False)]),
            o("Amount", [rt((0, -52), (140, 56))] + txt("+1", 44, "#ffffff", "#7a3a10e6", 4)),
        ])
        cell["rotation"] = theta
        cells.append(cell)
        paths.append(path)
    return cells, paths


def chest(i, k, x):
    p = f"Panel/Chests/Chest {k}/"
    return o(f"Chest {k}", [rt((x, 0), (170, 200)), img(color=[1, 1, 1, 0]), {"type": "Button", "pressedScale": 0.95}], [
        o("Light", [rt((0, 10), (220, 220)), img(M + "chest_light", raycast=False)], active=False),
        o("Box", [rt((0, 10), (140, 140)), img(M + "chest_closed", raycast=False),
                  {"type": "Animator", "controller": "Animations/UI/ChestWobble", "enabled": False}]),
        o("Opened", [rt((0, 10), (140, 140)), img(M + "chest_open", raycast=False)], active=False),
        o("Count", [rt((0, -84), (150, 50))] + txt(str(k), 40, "#ffffff", "#7a3a10e6", 4)),
    ]), p


def lucky_spin_popup():
    size = (940, 1760)
    cells, cell_paths = wheel_cells()
    wheel = o("Wheel", [rt((0, 330), (740, 740))], [
        o("Disc", [rt((0, 0), (740, 740)), img(M + "wheel_disc", raycast=False)], cells),
        o("Hub", [rt((0, 0), (150, 150)), img(M + "wheel_hub", raycast=False)]),
        o("Pointer", [rt((0, 360), (110, 150)), img(M + "wheel_pointer", raycast=False)]),
    ])
    coupon_icon = o("Coupon", [rt((-120, 6), (90, 90)), img(M + "coupon", raycast=False)])
    free = button("Free Button", (0, -130), (440, 160), "Sprites/Map/button_green", "Free", 70, key="LuckySpinPopup_Free")
    pay = button("Pay Button", (0, -130), (440, 160), "Sprites/Map/button_pink", None, outline="#6e1a44cc",
                 children=[coupon_icon,
                           o("Label", [rt((40, 30), (240, 70))] + txt("Spin", 60, key="LuckySpinPopup_ROLL", outline="#6e1a44cc")),
                           o("Cost", [rt((40, -36), (200, 56))] + txt("1", 46, "#fff3b0", "#6e1a44cc"))],
                 active=False)
    refresh = button("Refresh Button", (0, -300), (400, 120), "Sprites/Map/button_green", None, children=[
        o("Label", [rt((-50, 0), (220, 70))] + txt("Refresh", 46, key="LuckySpinPopup_Refresh", outline="#1a4d1acc")),
        o("Coin", [rt((90, 0), (70, 70)), img("Sprites/Map/coin", raycast=False)]),
        o("Price", [rt((160, 0), (110, 60))] + txt("x 20", 40, outline="#1a4d1acc"))])
    chests, chest_paths = zip(*[chest(i, k, -360 + 180 * i) for i, k in enumerate([5, 10, 20, 35, 50])])
    preview_cells = []
    preview_paths = []
    for j in range(4):
        path = f"Preview/Cells/Cell {j}"
        preview_cells.append(reward_cell(f"Cell {j}", path, (-240 + 160 * j, 0), size=(140, 160), active=False))
        preview_paths.append(path)
    preview = o("Preview", [rt((0, -350), (720, 300)), img("Sprites/Map/tip", raycast=False, imageType="Sliced", border=[60, 60, 60, 60])], [
        o("Text", [rt((0, 100), (660, 60))] + txt("Spin 5 times to open this chest", 40, BROWN, None)),
        o("Cells", [rt((0, -30), (660, 170))], preview_cells),
    ], active=False)
    fields = {"type": "FortuneWheelManager", "wheel": "Panel/Wheel/Disc", "couponText": "Panel/Coupons/Text",
              "costText": "Panel/Pay Button/Cost", "turnText": "Panel/Turns", "refreshText": "Panel/Refresh Button/Price",
              "freeBtn": "Panel/Free Button", "payBtn": "Panel/Pay Button", "refreshBtn": "Panel/Refresh Button",
              "closeBtn": "Panel/Close Button", "taskBtn": "Panel/Task Button",
              "boxBtns": [p[:-1] for p in chest_paths], "boxes": [p + "Box" for p in chest_paths],
              "boxLights": [p + "Light" for p in chest_paths], "boxOpened": [p + "Opened" for p in chest_paths],
              "prizeCells": cell_paths, "previewCells": preview_paths, "previewPanel": "Preview",
              "previewText": "Preview/Text", "taskPopup": "."}
    coupons = o("Coupons", [rt((-300, 790), (240, 90)), img("Sprites/Map/pill_dark", raycast=False)], [
        o("Icon", [rt((-90, 0), (90, 90)), img(M + "coupon", raycast=False)]),
        o("Text", [rt((30, 0), (150, 64))] + txt("+0", 46, outline="#2a0a26cc", width=3))])
    body = panel(size, [
        coupons,
        button("Task Button", (330, 790), (120, 120), M + "disc_blue", children=[
            o("Icon", [rt((0, 0), (80, 80)), img(M + "icon_calendar", raycast=False)])]),
        wheel, free, pay, refresh,
        o("Turns Label", [rt((-160, -470), (520, 60))] + txt("Spins", 42, BROWN, None, key="LuckySpinPopup_Turns")),
        o("Turns", [rt((200, -470), (200, 60))] + txt("*0", 46, BROWN, None)),
        o("Chests", [rt((0, -640), (900, 220))], list(chests)),
        close_button(size),
    ], title_key="LuckySpinPopup_Title", title="Lucky Spin")
    root = popup("Lucky Spin Popup", fields, body, [preview])
    root["components"].append({"type": "PopupOpener", "popupPrefab": "Prefabs/Map/DailyTaskPopup"})
    write_json("Prefabs/Map/LuckySpinPopup.json", root)


def online_cd():
    write_json("Prefabs/OnlineCD.json", o("OnlineCD", [{"type": "OnlineCD"}]))


def chest_wobble():
    write_json("Animations/UI/ChestWobble.json", {
        "default": "Wobble",
        "states": [{"name": "Wobble", "loop": True, "length": 1.2,
                    "rotation": [[0, 0], [0.15, -9, "OutQuad"], [0.3, 9, "InOutQuad"], [0.45, -6, "InOutQuad"],
                                 [0.6, 0, "InQuad"], [1.2, 0]],
                    "scale": [[0, 1], [0.15, 1.08, "OutQuad"], [0.6, 1, "InQuad"], [1.2, 1]]}]})


if __name__ == "__main__":
    daily_task_popup()
    lucky_spin_popup()
    online_cd()
    chest_wobble()
