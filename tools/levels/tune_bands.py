#!/usr/bin/env python3
"""Tunes campaign levels into their bands (curve.py) with the simulator's bots, and sets their stars.

  python3 tools/levels/tune_bands.py 1-400 --games 200 --jobs 4      the documented full run
  python3 tools/levels/tune_bands.py 41 61 --games 20                a quick look at two levels

For each level: play greedy games (one per seed, seeds 1..N, one simulator process per level and
bot); when the win rate is below the band give
more moves (or, at 40 moves, one colour fewer, then smaller targets), above it fewer moves (at 10,
one colour more, then larger targets), in proportion to the distance from the band's centre; a score target moves with the scores instead. Up
to six rounds; the rates recorded are always those of the level as written. Levels 1 to 30 keep their
boards and colours (their moves and targets change), the hand-written designs past 30 their targets too. Then the random bot plays as many games as a
floor, and the stars are set from the greedy bot's won games: one star at nine tenths of the lowest
winning score, two at the 10th percentile, three at the 33rd, so about two thirds of its wins earn
three stars. Results go to tuning.json (moves, colours, stars, measured rates), from which
make_levels.py rewrites the level.
"""

import argparse
import json
import os
import sys
from concurrent.futures import ProcessPoolExecutor, as_completed

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import campaign  # noqa: E402
import curve  # noqa: E402
import make_levels  # noqa: E402

import simulate  # noqa: E402

MIN_MOVES, MAX_MOVES = 10, 40


def games(n, count, bot):
    return simulate.games(n, count, bot)


def percentile(values, p):
    values = sorted(values)
    return values[min(len(values) - 1, int(p * len(values)))]


def write(n, entry):
    design = campaign.levels_one(n, entry, entry.get("salt", 0))
    make_levels.write_level(n, design)
    return design


def score_target(design):
    for k in range(1, 5):
        t = str(design["properties"].get(f"target_{k}", ""))
        if t.startswith("1,"):
            return k
    return 0


def between_tried(tried, entry, lo, hi, moves):
    """`moves`, or the middle of the moves already tried that bracket the band (with these colours and
    targets), so a level whose rate jumps across its band with each step settles instead of swinging."""
    same = [(m, r) for (m, c, s), r in tried.items() if (c, s) == (entry["colours"], entry.get("scale", 1.0))]
    below = max((m for m, r in same if r < lo), default=MIN_MOVES - 1)
    above = min((m for m, r in same if r > hi), default=MAX_MOVES + 1)
    if below < moves < above:
        return moves
    if above - below <= 1:
        # No count of moves between them: the one whose rate lies nearer the band.
        rates = dict(same)
        return min((below, above), key=lambda m: abs(rates[m] - (lo + hi) / 2))
    return (below + above) // 2


def tune(n, count, random_count, entry, rounds=6):
    entry = dict(entry)
    design = write(n, entry)
    lo, hi = curve.band(n)
    props = design["properties"]
    entry.setdefault("moves", int(props["moves"]))
    entry.setdefault("colours", props["cookies"].split(",").count("1"))
    tried = {}  # (moves, colours, scale) -> greedy rate
    for round_ in range(rounds):
        played = games(n, count, "greedy")
        rate = sum(w for w, _ in played) / count
        tried[(entry["moves"], entry["colours"], entry.get("scale", 1.0))] = rate
        # The last round's games are those of the level as written: never adjust after them.
        if lo <= rate <= hi or round_ == rounds - 1:
            break
        centre = (lo + hi) / 2
        # More moves for a level won too rarely, fewer for one won too often, in proportion.
        step = round(entry["moves"] * (centre - rate))
        step = step or (1 if rate < lo else -1)
        if score_target(design):
            # Score levels: the target follows the greedy bot's scores.
            scores = [s for _, s in played]
            entry["score_target"] = max(1000, percentile(scores, 1 - centre) // 100 * 100)
        elif step > 0 and entry["moves"] >= MAX_MOVES and n not in campaign.HAND:
            # Out of moves to give: one colour fewer, then smaller targets.
            if entry["colours"] > 4 and not campaign.fixed_board(n):
                entry["colours"] -= 1
            else:
                entry["scale"] = round(entry.get("scale", 1.0) * max(0.5, (rate + 0.1) / (centre + 0.1)), 3)
        elif step < 0 and entry["moves"] <= MIN_MOVES and n not in campaign.HAND:
            # Out of moves to take: one colour more, then larger targets.
            if entry["colours"] < 6 and not campaign.fixed_board(n):
                entry["colours"] += 1
            else:
                entry["scale"] = round(entry.get("scale", 1.0) * min(2.0, (rate + 0.1) / (centre + 0.1)), 3)
        else:
            entry["moves"] = between_tried(tried, entry, lo, hi, min(MAX_MOVES, max(MIN_MOVES, entry["moves"] + step)))
        design = write(n, entry)
    won = sorted(s for w, s in played if w)
    if won:
        one = int(0.9 * won[0]) // 100 * 100
        stars = [one, max(one, percentile(won, 0.10) // 100 * 100), max(one, percentile(won, 0.33) // 100 * 100)]
        if score_target(design):
            stars[0] = max(stars[0], entry.get("score_target", stars[0]))
            stars = [stars[0], max(stars), max(stars) + 100]
        stars = sorted(stars)
        entry["stars"] = [stars[0], max(stars[1], stars[0] + 100), max(stars[2], stars[1] + 200)]
        three = sum(1 for s in won if s >= entry["stars"][2]) / count
    else:
        three = 0.0
    entry["greedy"] = round(rate, 3)
    entry["random"] = round(sum(w for w, _ in games(n, random_count, "random")) / random_count, 3)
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
    ap.add_argument("--random-games", type=int, help="games of the random bot, when not --games")
    ap.add_argument("--jobs", type=int, default=4,
                    help="levels tuned at once; a game waits on its clock much of the time, so under "
                         "`taskset -c 0-3` more jobs than cores still use only those cores")
    ap.add_argument("--untuned", action="store_true", help="only levels that tuning.json does not hold yet")
    ap.add_argument("--out-of-band", action="store_true", help="only levels whose recorded rates leave their band")
    args = ap.parse_args()
    levels = [n for n in parse_levels(args.levels) if 1 <= n <= curve.LAST]
    recorded = campaign.tuning()
    if args.untuned:
        levels = [n for n in levels if n not in recorded]
    if args.out_of_band:
        levels = [n for n in levels if n in recorded and "greedy" in recorded[n] and
                  not curve.in_band(n, recorded[n]["greedy"], recorded[n]["random"])]
    table = campaign.tuning()
    # The draw each level got where an earlier level's would have repeated (see campaign.levels).
    designs = campaign.levels([d for n, d in make_levels.LEVELS.items() if n < curve.FIRST])
    for n in levels:
        if designs.get(n, {}).get("salt"):
            table.setdefault(n, {})["salt"] = designs[n]["salt"]
    with ProcessPoolExecutor(max_workers=args.jobs) as pool:
        futures = [pool.submit(tune, n, args.games, args.random_games or args.games, table.get(n, {})) for n in levels]
        for f in as_completed(futures):
            n, entry = f.result()
            # Merged into the table as it stands now, so another run's levels are kept.
            table = campaign.tuning()
            table[n] = entry
            # Written whole and then moved into place, so a reader never sees half a table.
            with open(f"{campaign.TUNING}.{os.getpid()}.part", "w", encoding="utf-8") as out:
                json.dump({str(k): table[k] for k in sorted(table)}, out, indent=0, sort_keys=True)
                out.write("\n")
            os.replace(f"{campaign.TUNING}.{os.getpid()}.part", campaign.TUNING)
            lo, hi = curve.band(n)
            print(f"level {n:3}  band {lo:.2f}-{hi:.2f}  greedy {entry['greedy']:.2f}  random "
                  f"{entry['random']:.2f}  moves {entry['moves']}  colours {entry['colours']}  "
                  f"three stars {entry['three_star']:.2f}", flush=True)


if __name__ == "__main__":
    main()
