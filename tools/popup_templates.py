#!/usr/bin/env python3
"""Writes the templates of the play scene's popups into assets/Prefabs/PlayScene/Popups.

Win, lose, final lose, the pause popup and the two banners (no moves left, five more moves). Layout in
reference pixels of the 1080 x 1920 canvas; sprites from assets/Sprites/Popups (tools/popup_art.py)
and the shared dialogs' panel, ribbon and pills in assets/Sprites/UI.
"""
import json
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "assets", "Prefabs", "PlayScene", "Popups")
P = "Sprites/Popups/"
CENTRE = [0.5, 0.5]


def rect(pos=(0, 0), size=(100, 100), anchor=CENTRE, rotation=None):
    r = {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
         "anchoredPosition": list(pos), "sizeDelta": list(size)}
    return r


def full():
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [0, 0], "offsetMax": [0, 0]}


def node(name, comps, children=None, active=True, rotation=None):
    o = {"name": name, "components": comps}
    if not active:
        o["active"] = False
    if rotation is not None:
        o["rotation"] = rotation
    if children:
        o["children"] = children
    return o


def image(sprite, border=None, raycast=None):
    i = {"type": "Image", "sprite": sprite}
    if border:
        i["imageType"] = "Sliced"
        i["border"] = [border] * 4 if isinstance(border, int) else border
    if raycast is not None:
        i["raycastTarget"] = raycast
    return i


def text(size, colour, outline=None, key=None, value="", bold=True, align="MiddleCenter"):
    t = {"type": "Text", "text": value, "fontSize": size, "color": colour, "alignment": align,
         "raycastTarget": False, "wrap": True, "bold": bold, "bestFit": True, "minSize": max(18, size // 2),
         "maxSize": size}
    if outline:
        t["outlineWidth"] = 4
        t["outlineColor"] = outline
    out = [t]
    if key:
        out.append({"type": "TextLocalizedHelper", "Key": key})
    return out


def label(name, pos, size, font, colour, outline=None, key=None, value=""):
    return node(name, [rect(pos, size)] + text(font, colour, outline, key, value))


def panel(size, pos=(0, 0), children=()):
    return node("Panel", [rect(pos, size), {"type": "CanvasGroup"}, image("Sprites/UI/popup_panel", 72),
                          {"type": "Animator", "controller": "Animations/UI/Popup", "updateMode": "UnscaledTime"}],
                list(children))


def ribbon(key, width=660):
    return node("Ribbon", [rect((0, -4), (width, 138), anchor=[0.5, 1]), image("Sprites/UI/ribbon", [124, 0, 124, 0])],
                [node("Title", [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                 "offsetMin": [120, 40], "offsetMax": [-120, -16]}] + text(58, "#ffffff", "#7a1646e6", key))])


def pill(name, sprite, pos, size, extra=(), children=(), outline="#1f5a1fcc", key=None, label_offset=0):
    kids = list(children)
    if key:
        kids.append(node("Label", [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                    "offsetMin": [24 + label_offset, 24], "offsetMax": [-24, -8]}]
                         + text(52, "#ffffff", outline, key)))
    return node(name, [rect(pos, size), image(sprite, 58), {"type": "Button"}] + list(extra), kids)


def round_button(name, sprite, pos, size=160, extra=()):
    return node(name, [rect(pos, (size, size)), image(P + sprite), {"type": "Button"}] + list(extra))


def coin_amount(name, pos, amount_name, amount, size=64, font=48, colour="#ffffff", outline="#7a3a08cc", active=True):
    # A coin with its number beside it.
    return node(name, [rect(pos, (size + 150, size))], [
        node("Coin", [rect((-60, 0), (size, size)), image(P + "coin")]),
        node(amount_name, [rect((size // 2 + 10, 0), (140, size + 10))] + text(font, colour, outline, value=amount,
                                                                                align="MiddleLeft"))], active=active)


def write(name, tree):
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        json.dump(tree, f, ensure_ascii=False, indent=1)
        f.write("\n")


def win_popup():
    stars = []
    for k, (x, y, s, rot) in enumerate(((-240, 240, 200, 14), (0, 270, 250, 0), (240, 240, 200, -14)), start=1):
        stars.append(node(f"Slot{k}", [rect((x, y), (s, s)), image(P + "star_slot", raycast=False)], rotation=rot))
    for k, (x, y, s, rot) in enumerate(((-240, 240, 210, 14), (0, 270, 262, 0), (240, 240, 210, -14)), start=1):
        stars.append(node(f"Star{k}", [rect((x, y), (s, s)), image(P + "star_big", raycast=False)], rotation=rot))
    continue_btn = pill("ContinueBtn", "Sprites/UI/button_green", (0, 0), (400, 150), key="WinPop_NextBtn",
                        extra=[{"type": "SceneTransition", "scene": "Map"}],
                        children=[node("NextCoin", [rect((150, 70), (150, 70)), image("Sprites/UI/tip_bg", 60)], [
                            node("Coin", [rect((-40, 2), (52, 52)), image(P + "coin")]),
                            node("NextCoinT", [rect((26, 0), (80, 60))] + text(40, "#ffe27a", None, value="2"))],
                            active=False)])
    ad_btn = pill("AdBtn", "Sprites/UI/button_pink", (0, 0), (400, 150), outline="#7a1646cc",
                  children=[node("Video", [rect((-120, 4), (110, 110)), image(P + "btn_video", raycast=False)]),
                            coin_amount("Amount", (40, 8), "Text", "+10", 60, 52)])
    body = [
        node("Sunburst", [rect((0, 270), (720, 720)), image(P + "sunburst", raycast=False)]),
        ribbon("WinPopup_Title"),
        *stars,
        node("NewRecord", [rect((345, 30), (150, 150)), image(P + "record_badge", raycast=False)], [
            label("Text", (0, -86), (240, 56), 36, "#ffffff", "#7a1646e6", "WinPopup_NewRecord")], rotation=-12),
        node("ScoreBg", [rect((0, 20), (500, 124)), image(P + "score_plate", 48)], [
            label("Caption", (0, 88), (400, 50), 38, "#8a4a1e", None, "WinPopup_Score")]),
        node("ScoreText", [rect((0, 18), (460, 110))] + text(76, "#fff3c4", "#3a1208e6", value="0")),
        node("Reward", [rect((0, -130), (520, 120)), image("Sprites/UI/tip_bg", 60)], [
            label("Caption", (-70, 0), (300, 80), 40, "#ffe9c7", None, "WinPopup_StarBonus"),
            node("Coin", [rect((110, 0), (84, 84)), image(P + "coin")]),
            node("RewardCoin", [rect((200, 0), (120, 80))] + text(52, "#ffe27a", "#3a1208e6", value="x2",
                                                                     align="MiddleLeft"))]),
        node("Btns", [rect((0, -350), (860, 160)), {"type": "CenteredRow", "spacing": 420}], [ad_btn, continue_btn]),
    ]
    firework = node("Firework", [rect((0, 0), (1080, 1920))], [
        node("BurstLeft", [rect((-330, 700), (380, 380)), image(P + "firework_berry", raycast=False)]),
        node("BurstRight", [rect((340, 620), (340, 340)), image(P + "firework_mint", raycast=False)]),
        node("BurstLow", [rect((-380, -520), (300, 300)), image(P + "firework_mint", raycast=False)]),
        node("BurstLowRight", [rect((370, -600), (320, 320)), image(P + "firework_berry", raycast=False)])])
    refs = {"type": "UIWinPopup", "scoreText": "Panel/ScoreText", "scoreBg": "Panel/ScoreBg", "reward": "Panel/Reward",
            "btns": "Panel/Btns", "newRecord": "Panel/NewRecord", "adBtn": "Panel/Btns/AdBtn",
            "nextCoin": "Panel/Btns/ContinueBtn/NextCoin", "firework": "Firework", "star1": "Panel/Star1",
            "star2": "Panel/Star2", "star3": "Panel/Star3", "rewardCoin": "Panel/Reward/RewardCoin",
            "nextCoinT": "Panel/Btns/ContinueBtn/NextCoin/NextCoinT", "continueBtn": "Panel/Btns/ContinueBtn"}
    write("WinPopup", node("WinPopup", [full(), {"type": "Popup", "backButton": "Panel/Btns/ContinueBtn"}, refs], [firework, panel((900, 1080), (0, -60), body)]))


def gift(name, sprite, amount, x, icon_size=(136, 136), active=True):
    kids = [node("Icon", [rect((0, 8), icon_size), image(sprite, raycast=False)])]
    if amount:
        kids.append(node("Amount", [rect((52, -66), (130, 70))] + text(58, "#ffffff", "#7a1646e6", value=amount)))
    return node(name, [rect((x, 0), (200, 200)), image(P + "gift_bubble", raycast=False)], kids, active=active)


def missing_targets(y):
    """The targets the attempt still lacks, each with the count left, as the HUD's card has them."""
    refs = {"type": "UITarget", "isMain": False}
    slots = []
    for k in range(1, 5):
        refs.update({f"target{k}": f"Panel/Missing/Slot{k}/Icon", f"target{k}Amount": f"Panel/Missing/Slot{k}/Amount",
                     f"target{k}Tick": f"Panel/Missing/Slot{k}/Tick"})
        slots.append(node(f"Slot{k}", [rect((0, 0), (150, 170))], [
            node("Plate", [rect((0, 14), (130, 130)), image("Sprites/PlayScene/target_plate", raycast=False)]),
            node("Icon", [rect((0, 14), (100, 100)), dict(image("", raycast=False), preserveAspect=True)]),
            node("Amount", [rect((0, -64), (160, 56))] + text(46, "#fff4dc", "#5a123fe6", value="0")),
            node("Tick", [rect((40, -46), (64, 64)), image("Sprites/PlayScene/tick", raycast=False)], active=False)]))
    return node("Missing", [rect((0, y), (760, 170)), refs, {"type": "CenteredRow", "spacing": 175, "width": 760}], slots)


def lose_popup():
    body = [
        ribbon("LosePopup_Title"),
        label("Message", (0, 400), (720, 130), 50, "#5a1a4e", None, "LosePopup_Message"),
        missing_targets(230),
        node("Gifts", [rect((0, 40), (600, 210)), {"type": "CenteredRow", "spacing": 240}], [
            gift("FiveMoves", "Sprites/Board/Items/add_5moves", None, 0, (150, 150)),
            gift("Rainbow", "Sprites/Board/Cookies/rainbow", "+1", 0, active=False)]),
        pill("KeepButton", "Sprites/UI/button_green", (0, -170), (560, 150), children=[
            node("Coin", [rect((-150, 6), (84, 84)), image(P + "coin")]),
            node("KeepCost", [rect((40, 6), (260, 100))] + text(64, "#ffffff", "#1f5a1fcc", value="100"))]),
        pill("AdButton", "Sprites/UI/button_pink", (0, -350), (560, 150), outline="#7a1646cc", children=[
            node("Video", [rect((-170, 4), (110, 110)), image(P + "btn_video", raycast=False)]),
            node("Label", [rect((40, 6), (320, 100))] + text(52, "#ffffff", "#7a1646cc", "LosePopup_Free"))]),
        round_button("ExitButton", "btn_close", (400, 570), 130),
    ]
    refs = {"type": "UILosePopup", "keepCost": "Panel/KeepButton/KeepCost", "rainbow": "Panel/Gifts/Rainbow",
            "fiveMoves": "Panel/Gifts/FiveMoves", "keepButton": "Panel/KeepButton", "adButton": "Panel/AdButton",
            "exitButton": "Panel/ExitButton"}
    write("LosePopup", node("LosePopup", [full(), {"type": "Popup", "backButton": "Panel/ExitButton"}, refs],
                            [panel((880, 1240), (0, 20), body)]))


def final_lose_popup():
    body = [
        ribbon("FinalLosePopup_Title"),
        node("SadCookie", [rect((0, 250), (300, 300)), image(P + "sad_cookie", raycast=False)]),
        label("Message", (0, 60), (720, 90), 46, "#5a1a4e", None, "FinalLosePopup_Message"),
        node("ScoreBg", [rect((0, -70), (480, 120)), image(P + "score_plate", 48)], [
            node("ScoreText", [rect((0, -2), (440, 104))] + text(70, "#fff3c4", "#3a1208e6", value="0"))]),
        node("Btns", [rect((0, -280), (860, 160)), {"type": "CenteredRow", "spacing": 420}], [
            pill("AdBtn", "Sprites/UI/button_pink", (0, 0), (400, 150), outline="#7a1646cc",
                 children=[node("Video", [rect((-120, 4), (110, 110)), image(P + "btn_video", raycast=False)]),
                           coin_amount("Amount", (40, 8), "Text", "+10", 60, 52)]),
            pill("TryAgainButton", "Sprites/UI/button_green", (0, 0), (400, 150), key="LosePop_TryBtn")]),
        round_button("ExitButton", "btn_map", (400, 440), 140),
    ]
    refs = {"type": "FinalLosePopup", "toMap": ".", "ScoreText": "Panel/ScoreBg/ScoreText", "adBtn": "Panel/Btns/AdBtn",
            "exitButton": "Panel/ExitButton", "tryAgainButton": "Panel/Btns/TryAgainButton"}
    write("FinalLosePopup", node("FinalLosePopup", [full(), {"type": "Popup", "backButton": "Panel/ExitButton"}, {"type": "SceneTransition", "scene": "Map"},
                                                    refs], [panel((880, 980), (0, -40), body)]))


def banner(name, key, extra_comps=(), icon=None, pos=(0, 0), size=(900, 240)):
    kids = []
    offset = 0
    if icon:
        kids.append(node("Icon", [rect((-size[0] // 2 + 210, 10), (130, 130)), image(icon, raycast=False)]))
        offset = 120
    kids.append(node("Text", [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                               "offsetMin": [160 + offset, 44], "offsetMax": [-160, -30]}]
                     + text(62, "#7a1646", None, key)))
    plate = node("Banner", [rect(pos, size), image(P + "banner", [150, 0, 150, 0], raycast=False),
                            {"type": "Animator", "controller": "Animations/UI/Popup", "updateMode": "UnscaledTime"}], kids)
    write(name, node(name, [full(), {"type": "Popup", "ignoreBack": True}] + list(extra_comps), [plate]))


def audio_switch(name, component, x, on_sprite, off_sprite):
    # One disc per switch: its glyph shows the switch, a press flips it and keeps it.
    return node(name, [rect((x, -250), (130, 130)), image("Sprites/Meta/disc_blue"), {"type": "Button"},
                       {"type": component, "m_image": f"Panel/{name}/Glyph", "enabledSprite": on_sprite,
                        "disabledSprite": off_sprite}],
                [node("Glyph", [rect((0, 4), (92, 92)), image(on_sprite, raycast=False)])])


def pause_popup():
    buttons = []
    for name, sprite, x, key, size in (("MapButton", "btn_map", -250, "PausePopup_Map", 170),
                                       ("GoOnButton", "btn_play", 0, "PausePopup_GoOn", 210),
                                       ("ReplayButton", "btn_replay", 250, "PausePopup_Replay", 170)):
        buttons.append(node(name, [rect((x, 80 if size > 170 else 60), (size, size)), image(P + sprite), {"type": "Button"}],
                            [label("Label", (0, -size // 2 - 40), (240, 64), 44, "#5a1a4e", None, key)]))
    switches = [audio_switch("MusicButton", "MusicButton", -90, "Sprites/Meta/icon_music_on", "Sprites/Meta/icon_music_off"),
                audio_switch("SoundButton", "SoundButton", 90, "Sprites/Meta/icon_sound_on", "Sprites/Meta/icon_sound_off")]
    body = [ribbon("Setting_Pause", 560),
            label("Message", (0, 260), (640, 90), 44, "#8a4a1e", None, "PausePopup_Message"),
            *buttons, *switches]
    refs = {"type": "UISettingsPopup", "toMap": ".", "goOnButton": "Panel/GoOnButton",
            "replayButton": "Panel/ReplayButton", "mapButton": "Panel/MapButton"}
    # Going on closes the popup through its own Popup.
    write("PausePopup", node("PausePopup", [full(), {"type": "Popup", "backButton": "Panel/GoOnButton"}, {"type": "SceneTransition", "scene": "Map"},
                                            refs], [panel((780, 820), (0, 0), body)]))


def main():
    os.makedirs(OUT, exist_ok=True)
    win_popup()
    lose_popup()
    final_lose_popup()
    pause_popup()
    banner("NoMatchesPopup", "NoMatchesPopup_Text")
    # Placed in the HUD's top bar, below the moves badge it announces; drawn as its own layer so the
    # dim background left on the canvas does not cover it.
    banner("Plus5MovesPopup", "Plus5MovesPopup_Text",
           [{"type": "Canvas", "overrideSorting": True, "sortingOrder": 10}, {"type": "plus5MovePopup"}], "Sprites/Board/Items/add_5moves",
           (0, -430), (840, 240))


if __name__ == "__main__":
    main()
