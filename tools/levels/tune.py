#!/usr/bin/env python3
"""Plays levels headless with crumbwise-sim, one game per seed, and suggests star scores.

  python3 tools/levels/tune.py 11 12 13              greedy and random bots, 20 games each
  python3 tools/levels/tune.py 20 --without 11       the same with gingerbread targets left out
  python3 tools/levels/tune.py 11 --games 40

--without drops the targets of the given types from a copy of the level before playing it, for
targets the simulator cannot finish yet; the copy sits next to the real one's tileset.

Suggested stars: one at the lowest winning score the greedy bot reached (less a tenth), two at the
40th and three at the 75th percentile of its winning scores, so a typical win earns two stars and
three need a win with moves to spare. The simulator plays the pre-win bonus, so its scores already
hold what left-over moves earn. Rounded to 100. --write stores the suggestion in the level file.
"""

import argparse
import json
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
SIM = os.path.join(ROOT, "build", "release", "apps", "crumbwise-sim")
LEVELS = os.path.join(ROOT, "assets", "Levels")


def level_file(number):
    return os.path.join(LEVELS, f"Level_{(number + 49) // 50 * 50}", f"{number}.json")


def without(number, types, folder):
    """A copy of the level with the targets of `types` emptied, in a bundle-like folder."""
    with open(level_file(number), encoding="utf-8") as f:
        level = json.load(f)
    for p in level["properties"]:
        if p["name"].startswith("target_") and p["value"] and int(p["value"].split(",")[0]) in types:
            p["value"] = ""
    bundle = os.path.join(folder, "Level_50")
    os.makedirs(bundle, exist_ok=True)
    with open(os.path.join(folder, "tiles.tsj"), "w", encoding="utf-8") as f, \
            open(os.path.join(LEVELS, "tiles.tsj"), encoding="utf-8") as src:
        f.write(src.read())
    path = os.path.join(bundle, f"{number}.json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(level, f)
    return path, level


def play(what, seed, bot):
    out = subprocess.run([SIM, what, "--games", "1", "--seed", str(seed), "--bot", bot], check=True,
                         capture_output=True, text=True).stdout
    win = float(re.search(r"win rate\s+([\d.]+)", out).group(1)) > 0
    moves = float(re.search(r"moves used\s+([\d.]+)", out).group(1))
    score = float(re.search(r"score\s+(\d+)", out).group(1))
    return win, moves, score


def write_stars(number, stars):
    """Sets the three star scores of a shipped level, keeping the rest of the file as it is."""
    path = level_file(number)
    with open(path, encoding="utf-8") as f:
        text = f.read()
    for k, score in enumerate(stars, 1):
        text, found = re.subn(r'("name":\s*"score_%d_star",\s*"type":\s*"string",\s*"value":\s*")\d*(")' % k,
                              r"\g<1>%d\g<2>" % score, text)
        if found != 1:
            raise SystemExit(f"{path}: no single score_{k}_star property")
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def percentile(values, p):
    values = sorted(values)
    return values[min(len(values) - 1, int(p * len(values)))]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("levels", type=int, nargs="+")
    ap.add_argument("--games", type=int, default=20)
    ap.add_argument("--without", default="", help="comma-separated target type numbers to leave out")
    ap.add_argument("--write", action="store_true", help="store the suggested star scores in the level file")
    args = ap.parse_args()
    types = {int(t) for t in args.without.split(",") if t}
    with tempfile.TemporaryDirectory() as tmp:
        for n in args.levels:
            what, budget = str(n), None
            if types:
                what, level = without(n, types, tmp)
            else:
                with open(level_file(n), encoding="utf-8") as f:
                    level = json.load(f)
            budget = int(next(p["value"] for p in level["properties"] if p["name"] == "moves"))
            line = [f"level {n:3}"]
            for bot in ("greedy", "random"):
                games = [play(what, seed, bot) for seed in range(1, args.games + 1)]
                won = [g for g in games if g[0]]
                rate = 100 * len(won) / len(games)
                used = sum(g[1] for g in won) / len(won) if won else 0
                line.append(f"{bot} {rate:5.1f}% used {used:4.1f}/{budget}")
                if bot == "greedy" and won:
                    final = [s for _, _, s in won]
                    stars = (int(0.9 * min(s for _, _, s in won)) // 100 * 100,
                             int(percentile(final, 0.4)) // 100 * 100, int(percentile(final, 0.75)) // 100 * 100)
                    line.append(f"stars {stars[0]},{stars[1]},{stars[2]}")
                    if args.write:
                        write_stars(n, stars)
            print("  ".join(line), flush=True)


if __name__ == "__main__":
    sys.exit(main())
