#!/usr/bin/env python3
"""Writes the templates of the mail popup (Prefabs/Map/MailPopup) with its mail cell
(Prefabs/Map/MailItem) and of the redeem-code popup (Prefabs/Map/CDKPopup), in the style of the other
popups around the map (tools/make_meta_popups.py). Layout in reference pixels of the 1080 x 1920 canvas.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_meta_popups import close_button, panel, popup  # noqa: E402
from make_start_screens import button, img, o, rt, stretch, txt, write_json  # noqa: E402
from meta_art import shadow, svg, vgrad, write  # noqa: E402

M = "Sprites/Meta/"
BROWN = "#7a3a10"


def envelope():
    defs = vgrad("e", "#fff6ea", "#f3d2a8")
    body = (shadow(80, 140, 60, 9) + '<rect x="14" y="36" width="132" height="96" rx="14" fill="#b87a3a"/>'
            '<rect x="14" y="30" width="132" height="96" rx="14" fill="url(#e)"/>'
            '<path d="M18 38 L80 86 L142 38" fill="none" stroke="#c98a4a" stroke-width="8" stroke-linejoin="round"/>'
            '<circle cx="80" cy="88" r="16" fill="#e2578f"/><circle cx="74" cy="82" r="5" fill="#ffffff" fill-opacity="0.7"/>')
    write("icon_mail", svg(160, 160, body, defs))


def mail_item():
    icons, counts = [], []
    kids = [o("Bg", [stretch(), img(M + "task_row", raycast=False, imageType="Sliced", border=[40, 40, 40, 40])]),
            o("Icon", [rt((-360, 0), (110, 110)), img(M + "icon_mail", raycast=False)]),
            o("Title", [rt((-130, 50), (330, 60))] + txt("Welcome back!", 42, BROWN, None, key="MailPopup_Gift",
                                                         align="MiddleLeft"))]
    for k in range(3):
        x = -240 + 110 * k
        kids.append(o(f"Item {k}", [rt((x, -30), (90, 90)), img(raycast=False)], [
            o("Count", [rt((26, -30), (80, 44))] + txt("2", 36, "#ffffff", "#7a3a10e6", 4))]))
        icons.append(f"Item {k}")
        counts.append(f"Item {k}/Count")
    kids.append(button("Claim Button", (320, 0), (200, 120), "Sprites/Map/button_green", "Claim", 50,
                       key="MailPopup_Claim"))
    write_json("Prefabs/Map/MailItem.json", o("Mail", [
        rt((0, 0), (860, 190)),
        {"type": "MainItemCell", "Text": "Title", "items": icons, "itemsCountsText": counts,
         "claimBtn": "Claim Button"}], kids))


def mail_popup():
    size = (940, 1240)
    body = panel(size, [
        o("Nothing", [rt((0, 0), (760, 200))] + txt("No mail for now. Come back later!", 48, BROWN, None,
                                                     key="MailPopup_Nothing"), active=False),
        o("Scroll", [rt((0, -40), (880, 1000)), {"type": "ScrollRect", "content": "Panel/Scroll/Content",
                                                 "horizontal": False}, {"type": "RectMask2D"}], [
            o("Content", [rt((0, 0), (880, 1000), anchor=(0.5, 1), pivot=(0.5, 1))])]),
        close_button(size),
    ], title_key="MailPopup_Title", title="Mail")
    fields = {"type": "MailPopup", "mailscroll": "Panel/Scroll", "mailParent": "Panel/Scroll/Content",
              "nothing": "Panel/Nothing", "closeBtn": "Panel/Close Button"}
    write_json("Prefabs/Map/MailPopup.json", popup("Mail Popup", fields, body))


def cdk_popup():
    size = (900, 760)
    field = o("Input", [rt((0, 40), (700, 120)), img("Sprites/Gallery/input_bg", imageType="Sliced", border=[40, 40, 40, 40]),
                        {"type": "InputField", "characterLimit": 32, "textComponent": "Panel/Input/Text",
                         "placeholder": "Panel/Input/Placeholder"}], [
        o("Placeholder", [stretch((34, 6, 34, 6))] + txt("Enter your code", 44, "#8a6a80", None, key="CdKey_Placeholder",
                                                          align="MiddleLeft")),
        o("Text", [stretch((34, 6, 34, 6)), {"type": "Text", "text": "", "fontSize": 46, "color": "#4a1540",
                                              "alignment": "MiddleLeft", "raycastTarget": False, "wrap": False}]),
    ])
    body = panel(size, [
        o("Tip", [rt((0, 190), (760, 70))] + txt("Type a gift code to get its rewards", 40, BROWN, None, key="CdKey_Tip")),
        field,
        button("Confirm Button", (0, -200), (440, 160), "Sprites/Map/button_green", "Redeem", 64, key="CdkPopup_Confirm"),
        close_button(size),
    ], title_key="CdkPopup_Title", title="Gift Code")
    fields = {"type": "CDKPopup", "input": "Panel/Input", "confirmBtn": "Panel/Confirm Button",
              "closeBtn": "Panel/Close Button"}
    write_json("Prefabs/Map/CDKPopup.json", popup("CDK Popup", fields, body))


if __name__ == "__main__":
    envelope()
    mail_item()
    mail_popup()
    cdk_popup()
