#!/usr/bin/env python3
"""The level designer's report: every shipped level's win rates against its band, the stars a good
player can reach per block, a contact sheet of every board, and a table.

  python3 tools/levels/report.py                       plays every level (20 seeded games per bot)
  python3 tools/levels/report.py --games 200 --jobs 4  the documented full run
  python3 tools/levels/report.py --recorded            uses the rates tune_bands.py recorded, and plays
                                                       only the levels it has none for (1 to 30)
  python3 tools/levels/report.py --check 41 150 --games 12
                                                       plays only those levels and exits 1 when one
                                                       is outside its band, widened at each edge by
                                                       the noise of so few games (the CI sample)

Writes into --out (default build/level-report): winrates.png, boards.png, levels.md, levels.csv.
Game k of a level is seed k (1..N), the seeds tune_bands.py plays, so a report and a tuning run see
the same games. Levels 1 to 30 are judged by the same curve.
"""

import argparse
import csv
import json
import os
import sys
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import curve  # noqa: E402
import simulate  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
LEVELS = os.path.join(ROOT, "assets", "Levels")
TUNING = os.path.join(HERE, "tuning.json")
TARGET_WORDS = {1: "score", 2: "cookie", 3: "marshmallow", 4: "waffle", 5: "collectible", 6: "striped",
                7: "bomb", 8: "X breaker", 9: "cage", 10: "rainbow", 11: "gingerbread", 12: "chocolate",
                13: "rock candy", 14: "grass", 15: "pollution"}


# --------------------------------------------------------------------------------------------
# Level files
# --------------------------------------------------------------------------------------------
def tile_names():
    with open(os.path.join(LEVELS, "tiles.tsj"), encoding="utf-8") as f:
        tiles = json.load(f)["tiles"]
    return {t["id"] + 1: os.path.basename(t["image"]).split(".")[0] for t in tiles}


def shipped():
    out = {}
    for folder in sorted(os.listdir(LEVELS)):
        path = os.path.join(LEVELS, folder)
        if not folder.startswith("Level_") or not os.path.isdir(path):
            continue
        for name in os.listdir(path):
            stem = name[:-5]
            if name.endswith(".json") and stem.isdigit() and int(stem) != 999:
                out[int(stem)] = os.path.join(path, name)
    return dict(sorted(out.items()))


def read_level(path, names):
    with open(path, encoding="utf-8") as f:
        level = json.load(f)
    props = level["properties"]
    if isinstance(props, list):
        props = {p["name"]: str(p["value"]) for p in props}
    layers = {l["name"]: [names.get(v & 0x0FFFFFFF, "") if v else "" for v in l["data"]] for l in level["layers"]}
    targets = []
    for k in range(1, 5):
        parts = str(props.get(f"target_{k}", "")).split(",")
        if len(parts) >= 2 and parts[0].strip():
            kind = int(parts[0])
            text = f"{TARGET_WORDS.get(kind, kind)} {parts[1]}"
            if len(parts) == 3:
                text += f" ({parts[2]})"
            targets.append(text)
    elements = set()
    for name in layers.get("item_layer", []):
        for key in ("marshmallow", "gingerbread", "chocolate", "rock_candy", "collectible", "pest", "pollution",
                    "magicbox", "add_5moves"):
            if key in name:
                elements.add(key.replace("_", " ").replace("add 5moves", "five moves"))
    for layer in ("waffle_layer", "cage_layer", "grass_layer", "freeze_layer", "fence_layer"):
        if any(layers.get(layer, [])):
            elements.add(layer.split("_")[0])
    if any(t == "pass_through_tile" for t in layers["tile_layer"]):
        elements.add("pass-through")
    if props.get("gingerbread"):
        elements.add("gingerbread")
    if props.get("max_pest", "0") not in ("", "0"):
        elements.add("pest")
    return dict(width=level["width"], height=level["height"], layers=layers, props=props, targets=targets,
                elements=sorted(elements), moves=int(props["moves"]),
                colours=props["cookies"].split(",").count("1"),
                stars=[int(props[f"score_{k}_star"]) for k in (1, 2, 3)])


# --------------------------------------------------------------------------------------------
# Playing
# --------------------------------------------------------------------------------------------
def measure(sim, levels, games, jobs, random_games=None, stars=None):
    """{level: {"greedy", "random", "three_star", "best_stars", "games"}} from seeded games; a won
    game's stars are its final score against the level's thresholds (`stars`: {level: [1, 2, 3]})."""
    random_games = games if random_games is None else random_games
    stars = stars or {n: read_level(shipped()[n], tile_names())["stars"] for n in levels}
    runs = [(n, "greedy", games) for n in levels] + [(n, "random", random_games) for n in levels]
    with ThreadPoolExecutor(max_workers=jobs) as pool:
        results = list(pool.map(lambda r: (r, simulate.games(r[0], r[2], r[1], sim)), runs))
    out = {n: {"greedy": 0.0, "random": 0.0, "three_star": 0.0, "best_stars": 0, "games": games} for n in levels}
    for (n, bot, count), played in results:
        out[n][bot] = sum(won for won, _ in played) / max(1, count)
        if bot == "greedy":
            earned = [simulate.stars_of(score, stars[n]) for won, score in played if won]
            out[n]["best_stars"] = max(earned, default=0)
            out[n]["three_star"] = sum(s >= 3 for s in earned) / max(1, count)
    return out


def recorded(levels):
    table = {}
    if os.path.exists(TUNING):
        with open(TUNING, encoding="utf-8") as f:
            table = {int(k): v for k, v in json.load(f).items()}
    out = {}
    for n in levels:
        if n in table and "greedy" in table[n]:
            t = table[n]
            out[n] = {"greedy": t["greedy"], "random": t["random"], "three_star": t.get("three_star", 0),
                      "best_stars": 3 if t.get("three_star", 0) > 0 else 2 if t["greedy"] > 0 else 0,
                      "games": t.get("games", 0)}
    return out


# --------------------------------------------------------------------------------------------
# Pictures
# --------------------------------------------------------------------------------------------
COOKIE_RGB = {"blue": (70, 140, 235), "green": (80, 190, 110), "orange": (240, 150, 50), "purple": (160, 90, 200),
              "red": (225, 60, 80), "yellow": (245, 215, 60)}


def board_picture(level, cell=8):
    from PIL import Image, ImageDraw
    w, h = level["width"], level["height"]
    img = Image.new("RGB", (w * cell, h * cell), (58, 16, 52))
    d = ImageDraw.Draw(img)
    L = level["layers"]
    for k in range(w * h):
        i, j = divmod(k, w)
        x0, y0, x1, y1 = j * cell, i * cell, (j + 1) * cell - 1, (i + 1) * cell - 1
        tile = L["tile_layer"][k]
        if tile in ("light_tile", "dark_tile"):
            d.rectangle((x0, y0, x1, y1), fill=(250, 232, 200) if tile == "light_tile" else (222, 180, 130))
        elif tile == "pass_through_tile":
            d.rectangle((x0, y0, x1, y1), fill=(110, 58, 24))
            d.line((x0, y0, x1, y1), fill=(160, 100, 50))
            continue
        else:
            continue
        if L.get("grass_layer") and L["grass_layer"][k]:
            d.rectangle((x0, y0, x1, y1), fill=(150, 225, 170))
        if L.get("waffle_layer") and L["waffle_layer"][k]:
            stage = int(L["waffle_layer"][k][-1])
            d.rectangle((x0, y0, x1, y1), fill=(230, 180, 60) if stage == 1 else (205, 140, 30) if stage == 2
                        else (170, 100, 10))
        item = L["item_layer"][k]
        inset = 2
        box = (x0 + inset, y0 + inset, x1 - inset, y1 - inset)
        colour = next((c for c in COOKIE_RGB if item.startswith(c)), None)
        if item.startswith("chocolate"):
            d.rectangle((x0 + 1, y0 + 1, x1 - 1, y1 - 1), fill=(100, 55, 30))
        elif "rock_candy" in item:
            d.rectangle((x0 + 1, y0 + 1, x1 - 1, y1 - 1), fill=COOKIE_RGB.get(item.split("_")[0], (150, 150, 160)))
            d.rectangle((x0 + 3, y0 + 3, x1 - 3, y1 - 3), fill=(200, 200, 210))
        elif "gingerbread" in item:
            d.ellipse(box, fill=(180, 110, 60))
        elif item == "marshmallow":
            d.ellipse((x0 + 1, y0 + 1, x1 - 1, y1 - 1), fill=(255, 255, 255))
        elif item.startswith("collectible"):
            d.polygon([(x0 + cell // 2, y0 + 1), (x1 - 1, y1 - 1), (x0 + 1, y1 - 1)], fill=(255, 60, 200))
        elif item == "pest":
            d.ellipse(box, fill=(30, 30, 30))
        elif item == "pollution":
            d.rectangle((x0 + 1, y0 + 1, x1 - 1, y1 - 1), fill=(60, 110, 40))
        elif item.startswith("magicbox"):
            d.rectangle((x0 + 1, y0 + 1, x1 - 1, y1 - 1), fill=(120, 60, 220))
        elif item == "add_5moves":
            d.ellipse(box, fill=(255, 255, 255), outline=(0, 160, 60))
        elif item == "rainbow":
            d.ellipse(box, fill=(90, 50, 30))
        elif colour:
            d.ellipse(box, fill=COOKIE_RGB[colour])
        if L.get("freeze_layer") and L["freeze_layer"][k]:
            d.rectangle((x0, y0, x1, y1), outline=(140, 220, 255))
            d.rectangle((x0 + 1, y0 + 1, x1 - 1, y1 - 1), outline=(190, 240, 255))
        if L.get("cage_layer") and L["cage_layer"][k]:
            for xx in range(x0 + 1, x1, 3):
                d.line((xx, y0, xx, y1), fill=(40, 20, 30))
        fence = L.get("fence_layer", [""] * (w * h))[k] if L.get("fence_layer") else ""
        if fence:
            side = {"fence_top": (x0, y0, x1, y0 + 1), "fence_bottom": (x0, y1 - 1, x1, y1),
                    "fence_left": (x0, y0, x0 + 1, y1), "fence_right": (x1 - 1, y0, x1, y1)}[fence]
            d.rectangle(side, fill=(255, 255, 255))
    return img


def contact_sheet(levels, path, columns=20, cell=8):
    from PIL import Image, ImageDraw
    pad, label = 6, 12
    tile_w, tile_h = 10 * cell + pad, 10 * cell + pad + label
    rows = (len(levels) + columns - 1) // columns
    sheet = Image.new("RGB", (columns * tile_w + pad, rows * tile_h + pad), (36, 8, 32))
    d = ImageDraw.Draw(sheet)
    for k, (n, level) in enumerate(levels.items()):
        x, y = pad + (k % columns) * tile_w, pad + (k // columns) * tile_h
        d.text((x, y), str(n), fill=(255, 230, 170))
        pic = board_picture(level, cell)
        sheet.paste(pic, (x + (10 * cell - pic.width) // 2, y + label))
    sheet.save(path)


def block_stars(measured, rates):
    """[(block, stars of the best games, share of greedy games won with three stars)] per block of 30."""
    out = []
    for b in sorted({(n - 1) // 30 for n in measured}):
        members = [n for n in measured if (n - 1) // 30 == b]
        out.append((b + 1, sum(rates[n]["best_stars"] for n in members),
                    sum(rates[n]["three_star"] for n in members) / len(members)))
    return out


def plot(levels, rates, path):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    ns = list(levels)
    lo = [curve.band(n)[0] for n in ns]
    hi = [curve.band(n)[1] for n in ns]
    fig, (top, bottom) = plt.subplots(2, 1, figsize=(18, 9), gridspec_kw={"height_ratios": [3, 1]})
    top.fill_between(ns, lo, hi, step="mid", color="#f2c6e8", label="band (greedy bot)")
    measured = [n for n in ns if n in rates]
    inside = [n for n in measured if curve.in_band(n, rates[n]["greedy"], rates[n]["random"])]
    outside = [n for n in measured if n not in inside]
    top.scatter(inside, [rates[n]["greedy"] for n in inside], s=10, color="#2a9d4a", label="greedy, in band")
    top.scatter(outside, [rates[n]["greedy"] for n in outside], s=14, color="#d62828", label="greedy, out of band")
    top.scatter(measured, [rates[n]["random"] for n in measured], s=6, marker="x", color="#777777",
                label="random bot")
    for block in range(30, max(ns) + 1, 30):
        top.axvline(block + 0.5, color="#bbbbbb", linewidth=0.6)
    top.set_xlim(0.5, max(ns) + 0.5)
    top.set_ylim(-0.02, 1.02)
    top.set_ylabel("win rate")
    top.set_title(f"Win rates of {len(measured)} levels against their bands: {len(inside)} in band")
    top.legend(loc="lower left", fontsize=8, ncol=4)
    # Stars per block: a good player replays a level until it earns the bot's best stars there; the
    # block's lock asks for 85 of its 90.
    blocks = block_stars(measured, rates)
    bottom.bar([b for b, _, _ in blocks], [best for _, best, _ in blocks], color="#e9a03b",
               label="stars of the bot's best game per level")
    bottom.axhline(85, color="#d62828", linewidth=1, label="85: the block's lock")
    for b, _, share in blocks:
        bottom.text(b, 5, f"{100 * share:.0f}%", ha="center", fontsize=7)
    bottom.set_xlabel("block of 30 levels (percent: greedy games won with three stars)")
    bottom.set_ylabel("stars")
    bottom.set_ylim(0, 90)
    bottom.legend(loc="lower right", fontsize=8)
    fig.tight_layout()
    fig.savefig(path, dpi=90)


def table(levels, rates, out):
    rows = []
    for n, level in levels.items():
        r = rates.get(n, {})
        lo, hi = curve.band(n)
        rows.append({"level": n, "band": f"{lo:.2f}-{hi:.2f}",
                     "greedy": f"{r['greedy']:.2f}" if r else "", "random": f"{r['random']:.2f}" if r else "",
                     "in band": ("yes" if curve.in_band(n, r["greedy"], r["random"]) else "NO") if r else "",
                     "three stars": f"{r['three_star']:.2f}" if r else "", "moves": level["moves"],
                     "colours": level["colours"], "targets": "; ".join(level["targets"]),
                     "elements": ", ".join(level["elements"]), "stars": "/".join(map(str, level["stars"]))})
    with open(os.path.join(out, "levels.csv"), "w", newline="", encoding="utf-8") as f:
        w = csv.DictWriter(f, fieldnames=list(rows[0]))
        w.writeheader()
        w.writerows(rows)
    with open(os.path.join(out, "levels.md"), "w", encoding="utf-8") as f:
        f.write("| " + " | ".join(rows[0]) + " |\n|" + "---|" * len(rows[0]) + "\n")
        for row in rows:
            f.write("| " + " | ".join(str(v) for v in row.values()) + " |\n")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--games", type=int, default=20, help="seeded games per level and bot")
    ap.add_argument("--random-games", type=int, help="games of the random bot, when not --games")
    ap.add_argument("--jobs", type=int, default=4, help="simulators at once, each playing one level and bot")
    ap.add_argument("--recorded", action="store_true", help="take the rates tune_bands.py recorded")
    ap.add_argument("--check", nargs="+", type=int, help="play only these levels; exit 1 when one is out of band")
    ap.add_argument("--sim", default=simulate.SIM)
    ap.add_argument("--out", default=os.path.join(ROOT, "build", "level-report"))
    args = ap.parse_args()

    if args.check:
        rates = measure(args.sim, args.check, args.games, args.jobs, args.random_games)
        bad = 0
        random_games = args.games if args.random_games is None else args.random_games
        for n in args.check:
            r, (lo, hi) = rates[n], curve.band(n)
            # A sample of a few games is judged within its own noise; the whole run of 200 is not.
            ok = curve.in_band_sampled(n, r["greedy"], r["random"], args.games, max(1, random_games))
            bad += not ok
            low, high = lo - curve.sample_noise(lo, args.games), hi + curve.sample_noise(hi, args.games)
            print(f"level {n:3}  band {lo:.2f}-{hi:.2f} (this sample {low:.2f}-{high:.2f})  random floor "
                  f"{curve.random_floor(n):.2f}  greedy {r['greedy']:.2f}  random {r['random']:.2f}  "
                  f"{'ok' if ok else 'OUT OF BAND'}")
        return 1 if bad else 0

    # The pictures need matplotlib (scripts/setup installs Debian's): without it, say so before the
    # minutes of games rather than after them.
    try:
        import matplotlib  # noqa: F401
    except ImportError:
        print(f"report.py: {sys.executable} has no matplotlib for the pictures; run it with /usr/bin/python3",
              file=sys.stderr)
        return 1
    names = tile_names()
    levels = {n: read_level(p, names) for n, p in shipped().items()}
    rates = recorded(levels) if args.recorded else {}
    missing = [n for n in levels if n not in rates]
    rates.update(measure(args.sim, missing, args.games, args.jobs, args.random_games,
                         {n: levels[n]["stars"] for n in missing}))
    os.makedirs(args.out, exist_ok=True)
    plot(levels, rates, os.path.join(args.out, "winrates.png"))
    contact_sheet(levels, os.path.join(args.out, "boards.png"))
    table(levels, rates, args.out)
    inside = sum(1 for n in rates if curve.in_band(n, rates[n]["greedy"], rates[n]["random"]))
    with open(os.path.join(args.out, "levels.md"), "a", encoding="utf-8") as f:
        f.write("\n| block | stars of the best games (lock: 85 of 90) | greedy games with three stars |\n|---|---|---|\n")
        for b, best, share in block_stars(list(rates), rates):
            levels_in = sum(1 for n in rates if (n - 1) // 30 == b - 1)
            f.write(f"| {b} | {best} of {3 * levels_in} | {100 * share:.0f}% |\n")
            print(f"block {b:2}: {best} of {3 * levels_in} stars from the best games, {100 * share:.0f}% of greedy "
                  "games with three stars")
    print(f"{len(levels)} levels, {len(rates)} measured, {inside} in band; report in {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
