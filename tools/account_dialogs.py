#!/usr/bin/env python3
"""Writes the dialogs laid over the start-up menu's stack into assets/UI: the QR-code dialog.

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
        pt.label("Hint", (0, -300), (760, 90), 40, "#7a3a08", key="QRCode_Scan"),
        close_pill((0, -430)),
    ]
    tree = pt.node("QRCodeDialog", [pt.full(), {"type": "QRCodeDialog", "qrImage": "Panel/Card/QRCode",
                                                 "title": "Panel/Ribbon/Title"}],
                   [dim(), pt.panel((860, 1080), (0, 20), body)])
    write("QRCodeDialog", tree)


def main():
    os.makedirs(OUT, exist_ok=True)
    qr_code_dialog()


if __name__ == "__main__":
    main()
