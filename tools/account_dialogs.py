#!/usr/bin/env python3
"""Writes the dialogs laid over the start-up menu's stack into assets/UI: the QR-code dialog, the
account dialog (agreement, login, registration, password help, real-name registration, about) and the
house-ad dialog of TV mode with its background, and the map's house-ad button glyph.

Layout in reference pixels of the 1080 x 1920 canvas, with the shared panel, ribbon and pills of
assets/Sprites/UI (see tools/popup_templates.py for the helpers).
"""
import json
import os

import popup_templates as pt

OUT = os.path.join(os.path.dirname(__file__), "..", "assets", "UI")


def write(name, tree):
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        json.dump(tree, f, ensure_ascii=False, indent=1)
        f.write("\n")


def dim():
    return pt.node("Dim", [pt.full(), {"type": "Image", "color": "#0a0a0a99"}])


def close_pill(pos, width=360):
    return pt.pill("CloseBtn", "Sprites/UI/button_pink", pos, (width, 140), outline="#7a1646cc", key="QRCode_Close",
                   extra=[{"type": "MenuBackBtn", "destroy": True}])


def qr_code_dialog():
    body = [
        pt.ribbon("", 700),
        pt.node("Card", [pt.rect((0, 60), (600, 600)), {"type": "Image", "color": "#ffffff"}], [
            pt.node("QRCode", [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                "offsetMin": [20, 20], "offsetMax": [-20, -20]},
                               {"type": "RawImage", "raycastTarget": False}])]),
        pt.label("Hint", (0, -300), (760, 90), 40, "#7a3a08", key="QRCodeDialog_Pos_Tip"),
        close_pill((0, -430)),
    ]
    tree = pt.node("QRCodeDialog", [pt.full(), {"type": "QRCodeDialog", "qrImage": "Panel/Card/QRCode",
                                                 "title": "Panel/Ribbon/Title"}],
                   [dim(), pt.panel((860, 1080), (0, 20), body)])
    write("QRCodeDialog", tree)


def field(name, pos, key, root, password=False):
    path = root + "/" + name
    comp = {"type": "InputField", "textComponent": path + "/Text", "placeholder": path + "/Placeholder",
            "characterLimit": 20}
    if password:
        comp["password"] = True
    inner = {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [30, 8],
             "offsetMax": [-30, -8]}
    return pt.node(name, [pt.rect(pos, (680, 110)), pt.image("Sprites/UI/tip_bg", 60), comp], [
        pt.node("Placeholder", [dict(inner)] + pt.text(40, "#b08a6a", key=key, bold=False, align="MiddleLeft")),
        pt.node("Text", [dict(inner)] + pt.text(42, "#fff4e0", bold=False, align="MiddleLeft")),
    ])


def green(name, pos, key, width=440):
    return pt.pill(name, "Sprites/UI/button_green", pos, (width, 130), key=key)


def pink(name, pos, key, width=320):
    return pt.pill(name, "Sprites/UI/button_pink", pos, (width, 120), outline="#7a1646cc", key=key)


def caramel(name, pos, key, width=320):
    return pt.pill(name, "Sprites/UI/button_caramel", pos, (width, 110), outline="#7a3a08cc", key=key)


def title(key):
    return pt.label("Title", (0, 500), (700, 100), 58, "#ffffff", "#7a1646e6", key=key)


def sheet(name, children, active=False):
    return pt.node(name, [pt.full()], children, active=active)


def first(control):
    # Where the remote's focus lands when the panel opens (else it would take the lowest button).
    for comp in control["components"]:
        if comp["type"] in ("Button", "InputField"):
            comp["defaultFocus"] = True
    return control


def kelvo_dialog():
    r = "Panels"
    agreement = sheet("UserAgreement", [
        title("Kelvo_Agreement_Title"),
        pt.label("Body", (0, 180), (700, 420), 40, "#5a2e10", key="Kelvo_Agreement_Body"),
        caramel("LicenseBtn", (0, -80), "Kelvo_Agreement_License", 560),
        first(green("AgreeBtn", (0, -240), "Kelvo_Agreement_Agree")),
        pink("DisagreeBtn", (0, -390), "Kelvo_Agreement_Disagree"),
    ])
    login = sheet("Login", [
        title("Kelvo_Login_Title"),
        first(field("UserName", (0, 300), "Kelvo_Login_UserName_UserNameInit", r + "/Login")),
        field("Password", (0, 160), "Kelvo_Login_Password_PasswordInit", r + "/Login", True),
        green("LoginBtn", (0, 0), "Kelvo_Login_LoginButton_Text"),
        caramel("QuickLoginBtn", (-180, -160), "Kelvo_Login_QuickLoginButton_Text"),
        caramel("RegisterBtn", (180, -160), "Kelvo_Login_RegisterButton_Text"),
        pink("FindPasswordBtn", (0, -300), "Kelvo_Login_FindPasswordButton", 480),
    ])
    register = sheet("Register", [
        title("Kelvo_Register_Title"),
        first(field("UserName", (0, 330), "Kelvo_Register_UserName_UserNameInit", r + "/Register")),
        field("Password", (0, 190), "Kelvo_Register_Password_PasswordInit", r + "/Register", True),
        field("Repeat", (0, 50), "Kelvo_Register_Check_PasswordInit", r + "/Register", True),
        pt.label("Notice", (0, -70), (700, 80), 34, "#7a3a08", key="Kelvo_Register_UserAgreement"),
        green("RegisterBtn", (0, -200), "Kelvo_Register_RegisterButton_Text"),
        pink("BackBtn", (0, -350), "Kelvo_Back"),
    ])
    find = sheet("FindPassword", [
        title("Kelvo_FindPassword_Title"),
        pt.node("Card", [pt.rect((0, 150), (440, 440)), {"type": "Image", "color": "#ffffff"}], [
            pt.node("QRCode", [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                "offsetMin": [16, 16], "offsetMax": [-16, -16]},
                               {"type": "RawImage", "raycastTarget": False}])]),
        pt.label("Hint", (0, -140), (700, 120), 38, "#5a2e10", key="Kelvo_FindPassword_Tip"),
        first(pink("BackBtn", (0, -350), "Kelvo_Back")),
    ])
    bind = sheet("BindCard", [
        title("Kelvo_BindCard_Title"),
        pt.label("Why", (0, 360), (700, 120), 36, "#5a2e10", key="Kelvo_BindCard_Tip"),
        first(field("Name", (0, 200), "Kelvo_BindCard_Name", r + "/BindCard")),
        field("ID", (0, 60), "Kelvo_BindCard_ID", r + "/BindCard"),
        green("BindBtn", (0, -120), "Kelvo_BindCard_Button"),
    ])
    about = sheet("About", [
        title("Kelvo_About_Title"),
        caramel("FeedbackBtn", (0, 200), "Kelvo_About_FeedBackButton_Text", 420),
        caramel("TermsBtn", (0, 60), "Kelvo_About_TermsButton_Text", 420),
        caramel("PrivacyBtn", (0, -80), "Kelvo_About_PrivacyButton_Text", 420),
        first(pink("BackBtn", (0, -350), "Kelvo_Back")),
    ])
    tip = pt.label("Tip", (0, -500), (760, 90), 30, "#7a3a08", value="")
    version = pt.node("Version", [pt.rect((300, -560), (220, 70))] +
                      pt.text(24, "#a07a5a", bold=False, align="MiddleRight"))
    panels = pt.node("Panels", [pt.rect((0, 0), (880, 1240)), {"type": "CanvasGroup"},
                                pt.image("Sprites/UI/popup_panel", 72),
                                {"type": "Animator", "controller": "Animations/UI/Popup", "updateMode": "UnscaledTime"}],
                     [agreement, login, register, find, bind, about, tip, version])
    tree = pt.node("Kelvo", [pt.full(), {
        "type": "KelvoUI",
        "loginUserName": r + "/Login/UserName", "loginPassword": r + "/Login/Password",
        "regUserName": r + "/Register/UserName", "regPassword": r + "/Register/Password",
        "regRepeat": r + "/Register/Repeat", "cardName": r + "/BindCard/Name", "cardID": r + "/BindCard/ID",
        "tipText": r + "/Tip", "versionText": r + "/Version", "findPasswordButton": r + "/Login/FindPasswordBtn",
        "registerNotice": r + "/Register/Notice", "qrImage": r + "/FindPassword/Card/QRCode"}],
                   [dim(), panels])
    write("Kelvo", tree)


def alpha_bg_block():
    # Under the house ad: dims the map and takes every touch meant for it.
    write("AlphaBGBlock", pt.node("AlphaBGBlock", [pt.full(), {"type": "Image", "color": "#0a0a0acc"}]))


def house_ad_dialog():
    # Short enough that a tip under it (an already claimed reward) stays in sight.
    r = "Panel"
    frame = pt.node("Frame", [pt.rect((0, 225), (800, 460)), {"type": "Image", "color": "#7a3a08"}], [
        pt.node("Picture", [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                             "offsetMin": [10, 10], "offsetMax": [-10, -10]},
                            {"type": "RawImage", "raycastTarget": False}])])
    card = pt.node("Card", [pt.rect((-230, -165), (300, 300)), {"type": "Image", "color": "#ffffff"}], [
        pt.node("QRCode", [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                            "offsetMin": [12, 12], "offsetMax": [-12, -12]},
                           {"type": "RawImage", "raycastTarget": False}])])
    reward = first(green("RewardBtn", (0, -395), "PellowAdDialog_Content_BtnReward_Text", 520))
    body = [
        pt.ribbon("PellowAd_Title", 700),
        frame,
        card,
        pt.label("Install", (170, -165), (420, 280), 44, "#5a2e10", key="PellowAd_Install_Tip"),
        pt.label("View", (170, -165), (420, 280), 44, "#5a2e10", key="PellowAd_View_Tip"),
        reward,
        pink("BackBtn", (0, -530), "PellowAd_Back"),
    ]
    body[3]["active"] = False
    body[6]["active"] = False
    tree = pt.node("PellowAdDialog", [pt.full(), {
        "type": "PellowAdDialog", "content": r, "picture": r + "/Frame/Picture", "qrImage": r + "/Card/QRCode",
        "installText": r + "/Install", "viewText": r + "/View", "rewardBtn": r + "/RewardBtn",
        "backBtn": r + "/BackBtn"}], [pt.panel((940, 1240), (0, 40), body)])
    write("PellowAdDialog", tree)


def house_ad_glyph():
    # A little television with a gift bow on its screen.
    svg = (
        '<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96" viewBox="0 0 96 96">'
        '<path d="M34 14 L48 28 L62 14" fill="none" stroke="#fff4e0" stroke-width="6" stroke-linecap="round"/>'
        '<rect x="8" y="26" width="80" height="56" rx="12" fill="#fff4e0"/>'
        '<rect x="16" y="33" width="64" height="42" rx="7" fill="#5b1f4a"/>'
        '<rect x="44" y="33" width="8" height="42" fill="#ffcf4a"/>'
        '<rect x="16" y="50" width="64" height="8" fill="#ffcf4a"/>'
        '<circle cx="40" cy="48" r="7" fill="none" stroke="#ffcf4a" stroke-width="5"/>'
        '<circle cx="56" cy="48" r="7" fill="none" stroke="#ffcf4a" stroke-width="5"/>'
        '<rect x="30" y="84" width="36" height="6" rx="3" fill="#fff4e0"/></svg>\n')
    with open(os.path.join(OUT, "..", "Sprites", "UI", "icon_house_ad.svg"), "w") as f:
        f.write(svg)


def main():
    os.makedirs(OUT, exist_ok=True)
    qr_code_dialog()
    kelvo_dialog()
    alpha_bg_block()
    house_ad_dialog()
    house_ad_glyph()


if __name__ == "__main__":
    main()
