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


def focus_first(node):
    # A remote control's focus goes to this button first when the popup opens.
    for c in node["components"]:
        if c["type"] == "Button":
            c["defaultFocus"] = True
    return node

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
              "adBtn": "Panel/Ad Button", "closeBtn": "Panel/Close Button", "adTip": "Panel/Ad Tip", "items": cells,
              "cellSpacing": 240}
    size = (940, 1100)
    body = panel(size, [
        o("Rays", [rt((0, 20), (900, 900)), img("Sprites/Popups/sunburst", color=[1, 0.85, 0.5, 0.35], raycast=False)]),
        o("Rows", [rt((0, 40), (760, 600))], rows),
        focus_first(button("Get Button", (0, -400), (520, 180), "Sprites/Map/button_green", "Collect", 76,
                           key="GetItemPopup_Get")),
        o("Ad Tip", [rt((0, -250), (820, 70))] + txt("Watch a video to double it", 44, BROWN, None, key="Ad_DoubleReward"),
          active=False),
        button("Ad Button", (0, -400), (560, 180), "Sprites/Map/button_pink", "Double", 72, key="GetItemPopup_Double",
               outline="#6e1a44cc", active=False,
               children=[o("Video", [rt((-200, 6), (96, 96)), img(M + "icon_video", raycast=False)])]),
        close_button(size),
    ], title_key="GetItemPopup_Title", title="You got")
    # Over the map's own coin counter, so the coins land where the player keeps them.
    coins = o("Coins", [rt((-300, -110), (300, 90), anchor=(0.5, 1)), img("Sprites/Map/pill_dark", raycast=False)], [
        o("Icon", [rt((-130, 0), (100, 100)), img("Sprites/Map/coin", raycast=False)]),
        o("Text", [rt((20, 0), (180, 70))] + txt("0", 50, outline="#2a0a26cc", width=3))])
    bag = o("Bag", [rt((130, 220), (170, 170), anchor=(0, 0)), img(M + "bag", raycast=False)])
    # A chime as the gifts land, through the effects player so the sound switch holds.
    chime = o("Chime", [{"type": "SoundPlayTime", "waitTime": 0.15, "sound01": "Sounds/star3"}])
    write_json("Prefabs/GetItemPopup.json", popup("Get Item Popup", fields, body, [coins, bag, chime]))
    write_json("RewardIcons.json", {"rewardSprit": REWARD_ICONS})


# ---------------------------------------------------------------- bag

BAG_ITEMS = [("Single Breaker", "SingleBreaker", 0), ("Row Breaker", "RowBreaker", 1), ("Col Breaker", "ColumnBreaker", 2),
             ("Rainbow Breaker", "RainbowBreaker", 3), ("Oven Breaker", "OvenBreaker", 4),
             ("Begin 5 Moves", "BeginFiveMoves", 5), ("Begin Rainbow", "BeginRainbow", 6),
             ("Begin Bomb Breaker", "BeginBombBreaker", 7), ("Coupon", "Coupon", 9)]


def package_popup():
    fields = {"type": "Package", "package": "Panel/Grid", "nothing": "Panel/Nothing", "line1": "Panel/Grid/Line1",
              "line2": "Panel/Grid/Line2", "closeButton": "Panel/Close Button", "columns": 3, "cellSize": [250, 250]}
    frames = [o("Line1", [rt((0, 125), (720, 8)), img(color=[0.88, 0.7, 0.5, 0.7], raycast=False)], active=False),
              o("Line2", [rt((0, -125), (720, 8)), img(color=[0.88, 0.7, 0.5, 0.7], raycast=False)], active=False)]
    for name, field, kind in BAG_ITEMS:
        path = f"Panel/Grid/{name}"
        fields[field] = path + "/Count"
        frames.append(o(name, [rt((0, 0), (220, 220)), img(M + "cell", raycast=True),
                               {"type": "PackageItemCell", "itemTips": "Panel/Tips"}], [
            o("Icon", [rt((0, 16), (150, 150)), img(REWARD_ICONS[kind], raycast=False)]),
            o("Count", [rt((0, -72), (200, 60))] + txt("+0", 44, "#ffffff", "#7a3a10e6", 4))], active=False))
    size = (940, 1100)
    body = panel(size, [
        o("Grid", [rt((0, -10), (760, 760))], frames),
        o("Nothing", [rt((0, 0), (760, 300))] + txt("Your bag is empty.", 50, BROWN, None, key="PackagePopup_Nothing_Tip"),
          active=False),
        o("Tips", [rt((0, 0), (420, 200)), img(M + "tip_bubble", raycast=False)], [
            o("Text", [rt((0, 14), (380, 110))] + txt("", 36, "#ffffff", None))], active=False),
        # A supply chest kept in the bag, on its own cool-down; while it is away its countdown shows.
        o("Chest Slot", [rt((0, -440), (170, 150)),
                         {"type": "CheastButton", "button": "Panel/Chest Slot/Chest", "timeText": "Panel/Chest Slot/Time",
                          "cheastPopup": "Chest Popup"}], [
            button("Chest", (0, 0), (150, 150), M + "chest_airdrop"),
            o("Time", [rt((0, 0), (200, 60))] + txt("07:00", 40, "#ffffff", "#7a3a10e6", 4), active=False)]),
        close_button(size),
    ], title_key="PackagePopup_Title", title="Bag")
    write_json("Prefabs/Map/PackagePopup.json", popup("Package Popup", fields, body, [
        o("Chest Popup", [{"type": "PopupOpener", "popupPrefab": "Prefabs/Map/CheastPopup"}])]))


# ---------------------------------------------------------------- chests

def cheast_popup():
    size = (900, 1080)
    cells = [reward_cell(f"Cell {k}", f"Panel/Cells/Cell {k}", (-130 + 260 * k, 0)) for k in range(2)]
    fields = {"type": "CheastPopup", "Items": [f"Panel/Cells/Cell {k}" for k in range(2)],
              "videoButton": "Panel/Video Button", "closeButton": "Panel/Close Button"}
    body = panel(size, [
        o("Chest", [rt((0, 250), (300, 300)), img(M + "chest_airdrop", raycast=False)]),
        o("Lives", [rt((0, 60), (700, 70))] + txt("+30 minutes of unlimited lives", 42, BROWN, None, key="Cheast_Lives"), []),
        o("Cells", [rt((0, -130), (600, 260))], cells),
        button("Video Button", (0, -390), (560, 170), "Sprites/Map/button_pink", "Open", 68, key="Cheast_Open",
               outline="#6e1a44cc", children=[o("Video", [rt((-200, 6), (96, 96)), img(M + "icon_video", raycast=False)])]),
        close_button(size),
    ], title_key="AIRDROP_SUPPLIES", title="Air Drop")
    write_json("Prefabs/Map/CheastPopup.json", popup("Cheast Popup", fields, body))


def level_cheast_popup():
    size = (900, 1120)
    cells = [reward_cell(f"Cell {k}", f"Panel/Cells/Cell {k}", (-130 + 260 * k, 0)) for k in range(2)]
    fields = {"type": "LevelCheastPopup", "items": [f"Panel/Cells/Cell {k}" for k in range(2)],
              "Normal": "Panel/Normal Button", "WatchAD": "Panel/Video Button",
              "NormalText": "Panel/Normal Button/Label", "ADText": "Panel/Video Button/Label",
              "closeButton": "Panel/Close Button"}
    body = panel(size, [
        o("Chest", [rt((0, 270), (280, 280)), img(M + "chest_closed", raycast=False)]),
        o("Lives", [rt((0, 90), (700, 70))] + txt("+5 lives", 44, BROWN, None, key="LevelCheast_Lives")),
        o("Cells", [rt((0, -100), (600, 260))], cells),
        o("Hint", [rt((0, -265), (800, 60))] + txt("15 stars: open with a video. 30 stars: free!", 36, BROWN, None,
                                                   key="LevelCheast_Hint")),
        button("Video Button", (-200, -400), (360, 160), "Sprites/Map/button_pink", "Go", 60, outline="#6e1a44cc",
               children=[o("Video", [rt((-130, 6), (80, 80)), img(M + "icon_video", raycast=False)])]),
        button("Normal Button", (200, -400), (360, 160), "Sprites/Map/button_green", "Get", 60),
        close_button(size),
    ], title_key="LEVEL_CHEAST", title="Level Chest")
    write_json("Prefabs/Map/LevelCheastPopup.json", popup("Level Cheast Popup", fields, body))


def stars_popup():
    bar = slider("Slider", (40, -28), (420, 44), "Sprites/Map/slider_fill", "Slider", value=0)
    bar["children"].append(o("Stars", [stretch()] + txt("0", 34, outline="#2a0a26cc", width=3)))
    write_json("Prefabs/Map/StarsItem.json", o("Stars Item", [
        rt((0, 0), (780, 160), anchor=(0.5, 1)), img(M + "progress_plate", raycast=False),
        {"type": "StarsItem", "icon": "Icon", "levelText": "Levels", "locked": "Locked", "slider": "Slider",
         "progressText": "Slider/Stars", "unlock": "Unlock", "unlock28": "Unlock28"}], [
        o("Icon", [rt((90, 0), (110, 110), anchor=(0, 0.5)), img(raycast=False)]),
        o("Levels", [rt((40, 36), (420, 56))] + txt("Level 1 ~ 10", 38, BROWN, None)),
        bar,
        o("Locked", [rt((40, -28), (420, 60))] + txt("Locked", 40, "#9c8a96", None, key="Stars_Locked"), active=False),
        o("Unlock", [rt((-90, 0), (100, 100), anchor=(1, 0.5)), img("Sprites/Map/star_gold", raycast=False)], active=False),
        o("Unlock28", [rt((-90, 0), (100, 100), anchor=(1, 0.5)), img("Sprites/Map/star_grey", raycast=False)], active=False),
    ]))
    size = (940, 1500)
    fields = {"type": "StarsPopup", "starProgress": "Panel/Progress", "needText": "Panel/Need",
              "progressText": "Panel/Progress/Count", "receiveBtn": "Panel/Receive Button", "needBtn": "Panel/Need Button",
              "closeButton": "Panel/Close Button", "levelList": "Panel/List/Viewport/Content",
              "itemTemplate": "Prefabs/Map/StarsItem", "rowHeight": 176, "needStar": "Need Star Popup", "ads": "Panel/Ad"}
    prog = slider("Progress", (60, 500), (560, 64), "Sprites/Map/slider_fill", "Panel/Progress", value=0)
    prog["children"].append(o("Count", [stretch()] + txt("0", 40, outline="#2a0a26cc", width=3)))
    body = panel(size, [
        o("Star", [rt((-290, 500), (130, 130)), img("Sprites/Map/star_gold", raycast=False)]),
        prog,
        o("Reward", [rt((380, 500), (100, 100)), img("Sprites/Map/coin", raycast=False)]),
        o("Need", [rt((0, 400), (800, 70))] + txt("", 40, BROWN, None)),
        button("Receive Button", (0, 280), (480, 150), "Sprites/Map/button_green", "Claim", 60, key="Stars_Get"),
        button("Need Button", (0, 280), (480, 150), "Sprites/Map/button_pink", "More stars", 52, key="NeedStarPopup_Title",
               outline="#6e1a44cc"),
        o("List", [rt((0, -250), (820, 860)), img(color=[1, 1, 1, 0]),
                   {"type": "ScrollView", "content": "Panel/List/Viewport/Content", "viewport": "Panel/List/Viewport",
                    "horizontal": False, "vertical": True}], [
            o("Viewport", [stretch(), {"type": "RectMask2D"}], [
                o("Content", [rt((0, 0), (800, 0), anchor=(0.5, 1), pivot=(0.5, 1))])])]),
        o("Ad", [rt((0, -740), (800, 10)), {"type": "ShowFloatNativeAds", "waitTime": 0.5}]),
        close_button(size),
    ], title_key="Stars_Title", title="Star Chest")
    write_json("Prefabs/Map/StarsPopup.json", popup("Stars Popup", fields, body, [
        o("Need Star Popup", [{"type": "PopupOpener", "popupPrefab": "Prefabs/Map/NeedStarPopup"}])]))


# ---------------------------------------------------------------- daily calendar

def daily_rewards_popup():
    size = (980, 1500)
    cells, paths = [], []
    for k in range(6):
        path = f"Panel/Days/Day {k}"
        cells.append(reward_cell(f"Day {k}", path, (-260 + 260 * (k % 3), 290 - 300 * (k // 3)), size=(230, 270),
                                 day_text=f"Day {k + 1}"))
        paths.append(path)
    week = []
    for k in (6, 7):
        path = f"Panel/Days/Week/Day {k}"
        week.append(reward_cell(f"Day {k}", path, (-130 + 260 * (k - 6), -10), size=(230, 270), sprite=M + "cell_big",
                                day_text="Day 7"))
        paths.append(path)
    days = o("Days", [rt((0, 60), (900, 1000))], cells + [
        o("Week", [rt((0, -330), (760, 330)), img("Sprites/Map/slot", color=[1, 0.85, 0.93, 1], raycast=False,
                                                   imageType="Sliced", border=[70, 70, 70, 70])], week)])
    fields = {"type": "DailyRewardsInterface", "days": paths, "signButton": "Panel/Sign Button",
              "signBtn": ["Panel/Sign Button", "Panel/Sign Button/Icon"], "closeButton": "Panel/Close Button"}
    body = panel(size, [
        o("Tip", [rt((0, 560), (860, 70))] + txt("Log in every day for gifts", 38, BROWN, None, key="DailyRewardsPopup_Tip")),
        days,
        button("Sign Button", (0, -610), (520, 170), "Sprites/Map/button_green", "Claim", 70, key="Stars_Get",
               children=[o("Icon", [rt((-190, 6), (90, 90)), img(M + "icon_calendar", raycast=False)])]),
        close_button(size),
    ], title_key="DailyRewards_Title", title="Daily Gifts")
    write_json("Prefabs/Map/DailyRewardsPopup.json", popup("Daily Rewards Popup", fields, body))


# ---------------------------------------------------------------- videos

def watch_ad_popup():
    size = (860, 900)
    body = panel(size, [
        o("Coin", [rt((0, 150), (260, 260)), img("Sprites/Map/coin", raycast=False)]),
        o("Amount", [rt((0, -40), (600, 90))] + txt("+10", 80, "#ffffff", "#7a3a10e6", 6)),
        button("Go Button", (0, -260), (520, 170), "Sprites/Map/button_pink", "Watch", 66, key="WatchAdPopup_Watch",
               outline="#6e1a44cc", children=[o("Video", [rt((-190, 6), (90, 90)), img(M + "icon_video", raycast=False)])]),
        close_button(size),
    ], title_key="WatchAdPopup_Tiltle", title="Watch & Win")
    write_json("Prefabs/Map/WatchAdPopup.json", popup("Watch Ad Popup", {"type": "WatchAdPopup", "goBtn": "Panel/Go Button",
                                                                         "closeButton": "Panel/Close Button"}, body))


def ad_coming_popup():
    size = (860, 820)
    body = panel(size, [
        o("Video", [rt((0, 150), (200, 200)), img(M + "disc_pink", raycast=False)], [
            o("Glyph", [rt((0, 6), (130, 130)), img(M + "icon_video", raycast=False)])]),
        o("Text", [rt((0, -50), (720, 170))] + txt("A short video is coming. Watching it helps us bake new levels!", 46,
                                                   BROWN, None, key="AdComing_Text")),
        focus_first(button("OK Button", (0, -260), (440, 160), "Sprites/Map/button_green", "OK", 64, key="CommonPopup_OK")),
        close_button(size),
    ], title_key="AdComing_Title", title="Thank you!")
    write_json("Prefabs/Map/AdComingPopup.json", popup("Ad Coming Popup", {"type": "AdComing", "okButton": "Panel/OK Button",
                                                                           "closeButton": "Panel/Close Button"}, body))


# ---------------------------------------------------------------- settings and language

def switch(name, pos, on):
    return button(name, pos, (200, 100), M + ("switch_on" if on else "switch_off"), active=on)


def setting_popup():
    size = (900, 1180)
    rows = []
    for k, (label_key, label, icon, field) in enumerate([("Setting_Music", "Music", "icon_music_on", "music"),
                                                          ("Setting_Sound", "Sound", "icon_sound_on", "sound")]):
        y = 330 - 170 * k
        rows += [o(f"{field} Icon", [rt((-300, y), (110, 110)), img(M + "disc_caramel", raycast=False)], [
                     o("Glyph", [rt((0, 4), (80, 80)), img(M + icon, raycast=False)])]),
                 o(f"{field} Label", [rt((-60, y), (300, 80))] + txt(label, 50, BROWN, None, align="MiddleLeft", key=label_key)),
                 switch(f"{field.capitalize()} On", (260, y), True), switch(f"{field.capitalize()} Off", (260, y), False)]
    fields = {"type": "SettingPopup", "musicOn": "Panel/Music On", "musicOff": "Panel/Music Off",
              "soundOn": "Panel/Sound On", "soundOff": "Panel/Sound Off", "languageBtn": "Panel/Language Button",
              "languagePopup": "Language Popup", "cdkPopup": "Code Popup", "cdkBtn": "Panel/Code Button",
              "feedbackBtn": "Panel/Feedback Button", "supportBtn": "Panel/Support Button",
              "adComingPopup": "Ad Coming Popup", "closeButton": "Panel/Close Button"}
    body = panel(size, rows + [
        button("Language Button", (-190, -30), (360, 150), "Sprites/Map/button_pink", "Language", 50, key="Setting_Language",
               outline="#6e1a44cc"),
        button("Support Button", (190, -30), (360, 150), "Sprites/Map/button_green", "Support us", 50, key="Setting_Support"),
        button("Feedback Button", (0, -200), (600, 150), "Sprites/UI/button_caramel", "Feedback", 56,
               key="Kelvo_About_FeedBackButton_Text", outline="#7a3a10cc", active=False),
        button("Code Button", (0, -370), (600, 150), "Sprites/UI/button_caramel", "Redeem code", 56, key="Setting_Code",
               outline="#7a3a10cc", active=False),
        # The device's clock and battery, as a phone's settings show them.
        o("Clock", [rt((0, -500), (160, 56)), {"type": "TimeLabel"}] + txt("00:00", 38, BROWN, None)),
        o("Battery", [rt((170, -500), (120, 60)),
                      {"type": "BatteryIcon", "slider": "Panel/Battery/Gauge/Fill", "gauge": "Panel/Battery/Gauge"}], [
            o("Gauge", [stretch()], [
                o("Frame", [stretch(), img(M + "battery_frame", raycast=False)]),
                o("Fill", [rt((-6, 0), (88, 36)), img(M + "battery_fill", raycast=False, imageType="Filled",
                                                      fillMethod="Horizontal", fillOrigin=0)])])]),
        close_button(size),
    ], title_key="Setting_Title", title="Settings")
    write_json("Prefabs/Map/SettingPopup.json", popup("Setting Popup", fields, body, [
        o("Language Popup", [{"type": "PopupOpener", "popupPrefab": "Prefabs/Map/LanguagePopup"}]),
        o("Code Popup", [{"type": "PopupOpener", "popupPrefab": "Prefabs/Map/CDKPopup"}]),
        o("Ad Coming Popup", [{"type": "PopupOpener", "popupPrefab": "Prefabs/Map/AdComingPopup"}])]))


def language_popup():
    size = (860, 1000)
    items, paths = [], []
    for k, (lang, label) in enumerate([("en", "English"), ("zht", "繁體中文"), ("zh", "简体中文")]):
        path = f"Panel/Lang {lang}"
        items.append(o(f"Lang {lang}", [rt((0, 230 - 170 * k), (600, 140)), img(M + "lang_plate"),
                                        {"type": "Button", "pressedScale": 0.96}, {"type": "AutoAudioBtn"}, {"type": "LangItem", "tick": path + "/Tick",
                                                                                    "lang": lang}], [
            o("Label", [rt((-40, 0), (420, 90))] + txt(label, 54, BERRY, None)),
            o("Tick", [rt((230, 0), (90, 90)), img(M + "tick_big", raycast=False)], active=False)]))
        paths.append(path)
    body = panel(size, items + [
        button("OK Button", (0, -330), (440, 160), "Sprites/Map/button_green", "OK", 64, key="CommonPopup_OK"),
        close_button(size),
    ], title_key="Setting_Language", title="Language")
    write_json("Prefabs/Map/LanguagePopup.json", popup("Language Popup", {"type": "LanguagePopup", "items": paths,
                                                                          "okButton": "Panel/OK Button",
                                                                          "closeButton": "Panel/Close Button"}, body))


if __name__ == "__main__":
    get_item_popup()
    package_popup()
    cheast_popup()
    level_cheast_popup()
    stars_popup()
    daily_rewards_popup()
    watch_ad_popup()
    ad_coming_popup()
    setting_popup()
    language_popup()
