#!/usr/bin/env python3
"""Tunes campaign levels into their bands (curve.py) with the simulator's bots, and sets their stars.

  python3 tools/levels/tune_bands.py 31-400 --games 200 --jobs 4     the documented full run
  python3 tools/levels/tune_bands.py 41 61 --games 20                a quick look at two levels

For each level: play greedy games (one per seed, seeds 1..N); when the win rate is below the band give
more moves (or, at 40 moves, one colour fewer), above it fewer moves (at 10, one colour more); a score
target moves with the scores instead. Up to six rounds. Then the random bot plays as many games as a
floor, and the stars are set from the greedy bot's won games: one star at nine tenths of the lowest
winning score, two at the 10th percentile, three at the 33rd, so about two thirds of its wins earn
three stars. Results go to tuning.json (moves, colours, stars, measured rates), from which
make_levels.py rewrites the level.
"""

import argparse
import json
import os
import re
import subprocess
import sys
from concurrent.futures import ProcessPoolExecutor, as_completed

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import campaign  # noqa: E402
import curve  # noqa: E402
import make_levels  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
SIM = os.path.join(ROOT, "build", "release", "apps", "crumbwise-sim")
MIN_MOVES, MAX_MOVES = 10, 40


def play(n, seed, bot):
    out = subprocess.run([SIM, str(n), "--games", "1", "--seed", str(seed), "--bot", bot], check=True,
                         capture_output=True, text=True).stdout
    win = float(re.search(r"win rate\s+([\d.]+)", out).group(1)) > 0
    score = int(float(re.search(r"score\s+(\d+)", out).group(1)))
    return win, score


def games(n, count, bot):
    return [play(n, seed, bot) for seed in range(1, count + 1)]


def percentile(values, p):
    values = sorted(values)
    return values[min(len(values) - 1, int(p * len(values)))]


def write(n, entry):
    design = campaign.levels_one(n, entry)
    make_levels.write_level(n, design)
    return design


def score_target(design):
    for k in range(1, 5):
        t = str(design["properties"].get(f"target_{k}", ""))
        if t.startswith("1,"):
            return k
    return 0


def tune(n, count, rounds=6):
    entry = dict(campaign.tuning().get(n, {}))
    design = write(n, entry)
    lo, hi = curve.band(n)
    props = design["properties"]
    entry.setdefault("moves", int(props["moves"]))
    entry.setdefault("colours", props["cookies"].split(",").count("1"))
    for _ in range(rounds):
        played = games(n, count, "greedy")
        rate = sum(w for w, _ in played) / count
        if lo <= rate <= hi:
            break
        if score_target(design):
            # Score levels: the target follows the greedy bot's scores.
            scores = [s for _, s in played]
            centre = (lo + hi) / 2
            goal = max(1000, percentile(scores, 1 - centre) // 100 * 100)
            entry["score_target"] = goal
        elif rate < lo:
            if entry["moves"] >= MAX_MOVES and entry["colours"] > 4 and n not in campaign.HAND:
                entry["colours"] -= 1
            else:
                entry["moves"] = min(MAX_MOVES, entry["moves"] + max(1, round(entry["moves"] * (lo - rate))))
        else:
            if entry["moves"] <= MIN_MOVES and entry["colours"] < 6 and n not in campaign.HAND:
                entry["colours"] += 1
            else:
                entry["moves"] = max(MIN_MOVES, entry["moves"] - max(1, round(entry["moves"] * (rate - hi))))
        design = write(n, entry)
    won = sorted(s for w, s in played if w)
    if won:
        one = int(0.9 * won[0]) // 100 * 100
        stars = [one, max(one, percentile(won, 0.10) // 100 * 100), max(one, percentile(won, 0.33) // 100 * 100)]
        if score_target(design):
            stars[0] = max(stars[0], entry.get("score_target", stars[0]))
            stars = [stars[0], max(stars), max(stars) + 100]
        entry["stars"] = sorted(stars)
        three = sum(1 for s in won if s >= entry["stars"][2]) / count
    else:
        three = 0.0
    entry["greedy"] = round(rate, 3)
    entry["random"] = round(sum(w for w, _ in games(n, max(4, count // 2), "random")) / max(4, count // 2), 3)
    entry["three_star"] = round(three, 3)
    entry["games"] = count
    write(n, entry)
    return n, entry


def parse_levels(args):
    out = []
    for a in args:
        if "-" in a:
            first, last = map(int, a.split("-"))
            out += range(first, last + 1)
        else:
            out.append(int(a))
    return out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("levels", nargs="+")
    ap.add_argument("--games", type=int, default=20)
    ap.add_argument("--jobs", type=int, default=4, help="levels tuned at once (at most 4 on a shared machine)")
    args = ap.parse_args()
    levels = [n for n in parse_levels(args.levels) if curve.FIRST <= n <= curve.LAST]
    with ProcessPoolExecutor(max_workers=min(args.jobs, 4)) as pool:
        futures = [pool.submit(tune, n, args.games) for n in levels]
        for f in as_completed(futures):
            n, entry = f.result()
            table = campaign.tuning()
            table[n] = entry
            with open(campaign.TUNING, "w", encoding="utf-8") as out:
                json.dump({str(k): table[k] for k in sorted(table)}, out, indent=0, sort_keys=True)
                out.write("\n")
            lo, hi = curve.band(n)
            print(f"level {n:3}  band {lo:.2f}-{hi:.2f}  greedy {entry['greedy']:.2f}  random "
                  f"{entry['random']:.2f}  moves {entry['moves']}  colours {entry['colours']}  "
                  f"three stars {entry['three_star']:.2f}", flush=True)


if __name__ == "__main__":
    main()
