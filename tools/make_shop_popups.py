#!/usr/bin/env python3
"""Writes the art of the shop, the starter pack and the VIP club into assets/Sprites/Shop, and their
templates: the shop (Prefabs/Map/ShopPopup), the starter pack for money and for videos
(Prefabs/Map/StarterpackPopup, Prefabs/Map/StarterpackPopupVideo) and the VIP club
(Prefabs/Map/VIPPopup). Same bakery style as the other popups around the map
(tools/make_meta_popups.py, tools/meta_art.py): glossy faces, a darker rim below, soft drop shadows;
gradients in percentages; no <text>. Layout in reference pixels of the 1080 x 1920 canvas.

Each shop cell names its product by store id; the shop hides a cell whose product is not on sale. What
a product gives is what the platform confirms for it: the pictures and counts here only show it.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_meta_popups import close_button, panel, popup  # noqa: E402
from make_start_screens import button, img, o, rt, stretch, txt, write_json  # noqa: E402
from meta_art import rgrad, shadow, star, svg, vgrad  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Sprites", "Shop")
S = "Sprites/Shop/"
BROWN = "#7a3a10"
GREEN = "Sprites/Map/button_green"
PINK = "Sprites/Map/button_pink"


def write(name, text):
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(text)


# ---------------------------------------------------------------- sprites

def coin(cx, cy, r):
    """One gold coin seen a little from above: rim, face, star."""
    return (f'<ellipse cx="{cx}" cy="{cy + r * 0.18}" rx="{r}" ry="{r * 0.62}" fill="#a8640a"/>'
            f'<ellipse cx="{cx}" cy="{cy}" rx="{r}" ry="{r * 0.62}" fill="url(#cg)"/>'
            f'<ellipse cx="{cx}" cy="{cy}" rx="{r * 0.66}" ry="{r * 0.4}" fill="none" stroke="#c98a12" stroke-width="{max(2, r // 8)}"/>'
            f'<ellipse cx="{cx - r * 0.35}" cy="{cy - r * 0.3}" rx="{r * 0.3}" ry="{r * 0.1}" fill="#ffffff" fill-opacity="0.55"/>')


def coin_stack(cx, base, r, n):
    return "".join(coin(cx, base - k * r * 0.3, r) for k in range(n))


def coin_packs():
    """Five coin packs, from a few coins to an overflowing sack."""
    defs = vgrad("cg", "#ffe680", "#f2b01e")
    piles = [
        [(100, 150, 38, 2), (60, 160, 30, 1)],
        [(70, 160, 34, 3), (130, 156, 34, 2)],
        [(56, 162, 30, 3), (100, 150, 36, 5), (146, 162, 30, 3)],
        [(50, 166, 30, 4), (100, 152, 36, 6), (150, 166, 30, 4), (76, 176, 26, 2), (126, 178, 26, 2)],
    ]
    for k, pile in enumerate(piles):
        body = shadow(100, 184, 84, 12) + "".join(coin_stack(*p) for p in pile)
        write(f"coins_{k + 1}", svg(200, 200, body, defs))
    sack = (shadow(100, 186, 80, 12) +
            '<path d="M40 96 Q30 184 100 186 Q170 184 160 96 Q146 74 100 74 Q54 74 40 96 Z" fill="#7a3a10"/>'
            '<path d="M46 98 Q38 176 100 178 Q162 176 154 98 Q142 80 100 80 Q58 80 46 98 Z" fill="url(#sg)"/>'
            '<path d="M70 78 Q100 92 130 78" fill="none" stroke="#e2578f" stroke-width="10" stroke-linecap="round"/>'
            + coin_stack(100, 66, 34, 2) + coin(62, 70, 26) + coin(138, 70, 26) +
            star(100, 134, 22, 10, "#ffe680") +
            '<ellipse cx="70" cy="112" rx="14" ry="24" fill="#ffffff" fill-opacity="0.25"/>')
    write("coins_5", svg(200, 200, sack, defs + vgrad("sg", "#e8a860", "#b0682a")))


def gift(name, top, bottom, ribbon, rim):
    """A wrapped present: the starter pack and the booster bundles."""
    defs = vgrad("g", top, bottom) + vgrad("l", top, rim)
    body = (shadow(100, 186, 78, 11) +
            f'<rect x="30" y="86" width="140" height="96" rx="14" fill="{rim}"/>'
            '<rect x="34" y="88" width="132" height="88" rx="12" fill="url(#g)"/>'
            f'<rect x="20" y="62" width="160" height="38" rx="12" fill="{rim}"/>'
            '<rect x="24" y="60" width="152" height="34" rx="10" fill="url(#l)"/>'
            f'<rect x="88" y="60" width="24" height="120" fill="{ribbon}"/>'
            f'<path d="M100 62 C70 20 38 40 56 60 Z" fill="{ribbon}"/><path d="M100 62 C130 20 162 40 144 60 Z" fill="{ribbon}"/>'
            '<circle cx="100" cy="60" r="12" fill="#fff6c0"/>'
            '<rect x="40" y="66" width="40" height="8" rx="4" fill="#ffffff" fill-opacity="0.5"/>'
            + star(150, 40, 12, 5, "#fff6b8") + star(46, 28, 8, 3.5, "#fff6b8"))
    write(name, svg(200, 200, body, defs))


def no_ads():
    defs = vgrad("p", "#ffffff", "#ffe0ea")
    body = (shadow(100, 182, 70, 10) +
            '<rect x="28" y="50" width="144" height="104" rx="20" fill="#b52a6c"/>'
            '<rect x="34" y="54" width="132" height="92" rx="16" fill="url(#p)"/>'
            # "AD" drawn as shapes: nanosvg draws no text.
            '<path d="M52 128 L70 72 H84 L102 128 H88 L84 114 H70 L66 128 Z M73 102 H81 L77 88 Z" fill="#b52a6c"/>'
            '<path d="M108 72 H126 Q150 72 150 100 Q150 128 126 128 H108 Z M122 84 V116 H126 Q136 116 136 100 Q136 84 126 84 Z" fill="#b52a6c"/>'
            '<circle cx="100" cy="100" r="70" fill="none" stroke="#e8384f" stroke-width="14"/>'
            '<line x1="52" y1="52" x2="148" y2="148" stroke="#e8384f" stroke-width="14" stroke-linecap="round"/>')
    write("no_ads", svg(200, 200, body, defs))


def crown(name="crown", size=200):
    defs = vgrad("c", "#ffe680", "#e89a12") + rgrad("j", [(0, "#ffc6e0"), (100, "#d02a7a")])
    body = (shadow(100, 176, 76, 10) +
            '<path d="M26 150 L18 62 L64 100 L100 40 L136 100 L182 62 L174 150 Z" fill="#a8640a"/>'
            '<path d="M32 142 L26 74 L66 106 L100 50 L134 106 L174 74 L168 142 Z" fill="url(#c)"/>'
            '<rect x="28" y="140" width="144" height="24" rx="10" fill="#c47a0c"/>'
            '<circle cx="100" cy="112" r="16" fill="url(#j)"/>'
            '<circle cx="60" cy="124" r="10" fill="#6fd0ff"/><circle cx="140" cy="124" r="10" fill="#6fd0ff"/>'
            '<circle cx="18" cy="60" r="10" fill="#ffe680"/><circle cx="100" cy="38" r="11" fill="#ffe680"/>'
            '<circle cx="182" cy="60" r="10" fill="#ffe680"/>'
            '<path d="M44 90 L54 132" stroke="#ffffff" stroke-opacity="0.5" stroke-width="6" stroke-linecap="round"/>')
    write(name, svg(size, size, body, defs))


def shop_icon():
    """The map's shop button: a little bakery stall with a striped awning."""
    defs = vgrad("w", "#fff4dc", "#f0d2a0")
    stripes = "".join(f'<path d="M{20 + 24 * k} 56 h24 v18 q-12 14 -24 0 Z" fill="{"#e2578f" if k % 2 == 0 else "#ffffff"}"/>'
                      for k in range(5))
    body = (shadow(70, 128, 52, 8) +
            '<rect x="26" y="66" width="88" height="58" rx="8" fill="#7a3a10"/>'
            '<rect x="30" y="68" width="80" height="52" rx="6" fill="url(#w)"/>'
            '<rect x="44" y="84" width="26" height="36" rx="4" fill="#c47a34"/>'
            '<rect x="78" y="82" width="24" height="20" rx="4" fill="#8fd8ff"/>'
            '<path d="M16 56 L28 30 H112 L124 56 Z" fill="#b52a6c"/>' + stripes +
            coin(100, 116, 16))
    write("icon_shop", svg(140, 140, body, vgrad("cg", "#ffe680", "#f2b01e") + defs))


def card(name, top, bottom, rim):
    """A shop cell's card, sliced: the border keeps its corners."""
    defs = vgrad("c", top, bottom)
    body = (f'<rect x="4" y="10" width="232" height="232" rx="40" fill="#1a0519" fill-opacity="0.28"/>'
            f'<rect x="4" y="4" width="232" height="232" rx="40" fill="{rim}"/>'
            f'<rect x="12" y="12" width="216" height="214" rx="34" fill="url(#c)"/>'
            f'<rect x="40" y="20" width="160" height="12" rx="6" fill="#ffffff" fill-opacity="0.55"/>')
    write(name, svg(240, 240, body, defs))


def perk_dot():
    body = ('<circle cx="30" cy="33" r="26" fill="#1a0519" fill-opacity="0.25"/>'
            '<circle cx="30" cy="30" r="26" fill="#c47a0c"/><circle cx="30" cy="28" r="22" fill="#ffd23a"/>'
            '<path d="M18 29 L27 38 L43 20" fill="none" stroke="#ffffff" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>')
    write("perk", svg(60, 60, body))


def sprites():
    os.makedirs(OUT, exist_ok=True)
    coin_packs()
    gift("gift", "#ff8fc0", "#d43a80", "#ffe680", "#8a1446")
    gift("bundle", "#8fd8ff", "#3a8ed4", "#ffe680", "#1a4a8a")
    gift("bundle_big", "#b8f08a", "#3fae3a", "#ff8fc0", "#1f5a1f")
    no_ads()
    crown()
    shop_icon()
    card("card", "#fff8ec", "#f6dcb4", "#c98a4a")
    card("card_gold", "#fff6c8", "#ffd77a", "#c47a0c")
    perk_dot()


# ---------------------------------------------------------------- shop

CARD = dict(imageType="Sliced", border=[60, 60, 60, 60])
CELL = (430, 310)


def shop_cell(name, path, pos, icon, store_id=None, amount=True, title_key=None, title="", bundle=False, remove=False):
    """A product cell at `path`: card, picture, amount or title, and the buy button with its price."""
    p = path + "/"
    fields = {"type": "ShopItem", "price": p + "Buy/Label"}
    if store_id:
        fields["storeId"] = store_id
    fields["remove" if remove else "buyBtn"] = p + "Buy"
    kids = [o("Bg", [stretch(), img(S + ("card_gold" if bundle or remove else "card"), raycast=False, **CARD)]),
            o("Icon", [rt((-105, 36), (220, 220)), img(S + icon, raycast=False)])]
    if amount:
        fields["amount"] = p + "Amount"
        kids.append(o("Amount", [rt((95, 50), (210, 90))] + txt("*100", 56, "#ffe680", "#7a3a10e6", 5)))
    if title_key:
        kids.append(o("Title", [rt((95, 50), (220, 120))] + txt(title, 44, BROWN, None, key=title_key)))
    kids.append(button("Buy", (0, -92), (330, 112), GREEN, "$ 0.99", 50))
    return o(name, [rt(pos, CELL), fields], kids, active=False)


COIN_CELLS = [("buy_gold_001", "coins_1"), ("buy_gold_002", "coins_2"), ("buy_gold_003", "coins_3"),
              ("buy_gold_004", "coins_4"), ("buy_gold_005", "coins_5")]


def shop_popup():
    size = (980, 1680)
    xs = (-225, 225)
    rows = (500, 170, -160, -490)
    cells = []

    def place(name, row, col, **kw):
        path = f"Panel/{'More/' if row >= 2 else ''}{name}"
        cells.append(path)
        return shop_cell(name, path, (xs[col], rows[row]), **kw)

    first = [place("Gold 1", 0, 0, icon="coins_1", store_id=COIN_CELLS[0][0]),
             place("Gold 2", 0, 1, icon="coins_2", store_id=COIN_CELLS[1][0]),
             place("Gold 3", 1, 0, icon="coins_3", store_id=COIN_CELLS[2][0]),
             place("Remove Ads", 1, 1, icon="no_ads", amount=False, title_key="REMOVE_AD", title="Remove Ads", remove=True)]
    more = [place("Gold 4", 2, 0, icon="coins_4", store_id=COIN_CELLS[3][0]),
            place("Gold 5", 2, 1, icon="coins_5", store_id=COIN_CELLS[4][0]),
            place("Bundle 1", 3, 0, icon="bundle", store_id="product_gift_1", amount=False,
                  title_key="ShopPopup_Bundle", title="Booster Pack", bundle=True),
            place("Bundle 3", 3, 1, icon="bundle_big", store_id="product_gift_2", amount=False,
                  title_key="ShopPopup_BigBundle", title="Big Booster Pack", bundle=True)]
    more.append(button("Restore Button", (0, -732), (420, 110), PINK, "Restore", 46, key="ShopPopup_Restore",
                       outline="#6e1a44cc"))
    body = panel(size, first + [
        o("More", [rt((0, 0), size)], more, active=False),
        button("More Button", (0, -160), (460, 130), PINK, "See More", 56, key="ShopPopupMap_CheckMore",
               outline="#6e1a44cc"),
        o("Unavailable", [rt((0, 60), (760, 620))], [
            o("Icon", [rt((0, 170), (260, 260)), img(S + "icon_shop", raycast=False)]),
            o("Text", [rt((0, -120), (760, 260))] +
              txt("The store is unavailable right now. Please try again later.", 52, BROWN, None, key="Shop_Unavailable"))],
          active=False),
        close_button(size),
    ], title_key="ShopPopup_Title", title="Shop")
    fields = {"type": "UIShopPopupMap", "hideObjects": ["Panel/More"], "go": "Panel/More Button",
              "ResumeButton": "Panel/More/Restore Button", "ShopItems": cells, "remove": "Panel/Remove Ads",
              "unavailable": "Panel/Unavailable", "closeBtn": "Panel/Close Button"}
    write_json("Prefabs/Map/ShopPopup.json", popup("Shop Popup", fields, body))


# ---------------------------------------------------------------- starter pack

PACK = [("Sprites/Map/coin", "100"), ("Sprites/Booster/single", "x2"), ("Sprites/Booster/row", "x2"),
        ("Sprites/Booster/column", "x2"), ("Sprites/Booster/rainbow", "x2")]


def pack_row():
    cells = []
    for k, (sprite, count) in enumerate(PACK):
        x = -320 + 160 * k
        cells.append(o(f"Item {k}", [rt((x, 0), (150, 170))], [
            o("Bg", [stretch(), img("Sprites/Meta/cell", raycast=False)]),
            o("Icon", [rt((0, 14), (100, 100)), img(sprite, raycast=False)]),
            o("Count", [rt((0, -56), (140, 56))] + txt(count, 42, "#ffffff", "#7a3a10e6", 4))]))
    return o("Contents", [rt((0, -40), (800, 180))], cells)


def starter_pack(video):
    size = (920, 1160)
    kids = [
        o("Rays", [rt((0, 300), (640, 640)), img("Sprites/Popups/sunburst", color=[1, 0.85, 0.5, 0.35], raycast=False)]),
        o("Gift", [rt((0, 290), (340, 340)), img(S + "gift", raycast=False)]),
        o("Tip", [rt((0, 100), (800, 70))] +
          txt("Everything a new baker needs!", 44, BROWN, None, key="Starterpack_Tip")),
        pack_row(),
    ]
    fields = {"type": "StarterpackPopup", "buyBtn": "Panel/Buy Button", "closeBtn": "Panel/Close Button"}
    if video:
        kids.append(o("Times", [rt((0, -200), (700, 64))] + txt("Limited: 5 left", 44, "#b52a6c", None)))
        kids.append(o("Watch Tip", [rt((0, -260), (800, 60))] +
                      txt("Watch a video to get the starter pack free", 36, BROWN, None, key="StartPack_Watch_Tip")))
        kids.append(button("Buy Button", (0, -400), (520, 160), PINK, "Watch", 64, key="Starterpack_Watch",
                           outline="#6e1a44cc",
                           children=[o("Video", [rt((-190, 6), (96, 96)), img("Sprites/Meta/icon_video", raycast=False)])]))
        fields["timesTip"] = "Panel/Times"
    else:
        kids.append(button("Buy Button", (0, -360), (480, 160), GREEN, "$ 1.99", 66))
        fields["price"] = "Panel/Buy Button/Label"
    kids.append(close_button(size))
    body = panel(size, kids, title_key="Starterpack_Title", title="Starter Pack")
    name = "StarterpackPopupVideo" if video else "StarterpackPopup"
    write_json(f"Prefabs/Map/{name}.json", popup("Starterpack Popup", fields, body))


# ---------------------------------------------------------------- VIP club

PERKS = [("Vip_Free_Coins", "Daily Coins"), ("Vip_Ads", "No Ads"), ("Vip_Free_Revival", "Free Revivals"),
         ("Vip_Daily_Bonus", "Daily Bonus")]


def vip_popup():
    size = (920, 1380)
    perks = []
    for k, (key, text) in enumerate(PERKS):
        x, y = (-200 if k % 2 == 0 else 200), (70 if k < 2 else -30)
        perks.append(o(f"Perk {k}", [rt((x, y), (380, 90))], [
            o("Dot", [rt((-160, 0), (60, 60)), img(S + "perk", raycast=False)]),
            o("Text", [rt((40, 0), (300, 80))] + txt(text, 42, BROWN, None, key=key, align="MiddleLeft"))]))
    kids = [
        o("Rays", [rt((0, 370), (600, 600)), img("Sprites/Popups/sunburst", color=[1, 0.85, 0.5, 0.35], raycast=False)]),
        o("Crown", [rt((0, 360), (300, 300)), img(S + "crown", raycast=False)]),
        o("Perks", [rt((0, 0), (840, 240))], perks),
        o("Long Text", [rt((0, -190), (800, 170))] +
          txt("VIP for just $2.99/week: daily coins, no ads, free revivals. Cancel any time.", 38, BROWN, None,
              align="MiddleCenter")),
        button("Trial Button", (0, -380), (600, 160), GREEN, "Join for $2.99/week", 54),
        button("Privacy Button", (-200, -560), (340, 80), "Sprites/Map/pill_dark", "Privacy Policy", 34,
               key="VipPopup_Privacy", outline="#2a0a26cc"),
        button("Terms Button", (200, -560), (340, 80), "Sprites/Map/pill_dark", "Terms of Use", 34,
               key="VipPopup_Terms", outline="#2a0a26cc"),
        close_button(size),
    ]
    body = panel(size, kids, title_key="VipPopup_Title", title="VIP Club")
    fields = {"type": "VIPPopup", "btnText": "Panel/Trial Button/Label", "longText": "Panel/Long Text",
              "trialBtn": "Panel/Trial Button", "privacyBtn": "Panel/Privacy Button", "termsBtn": "Panel/Terms Button",
              "closeBtn": "Panel/Close Button"}
    write_json("Prefabs/Map/VIPPopup.json", popup("VIP Popup", fields, body))


if __name__ == "__main__":
    sprites()
    shop_popup()
    starter_pack(False)
    starter_pack(True)
    vip_popup()
