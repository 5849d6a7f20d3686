"""The campaign's difficulty curve, designed before any level was drawn, and the bands it gives.

Difficulty d(n) runs from 0 (anyone wins at once) to 1 (the greedy bot almost never wins). Three
rhythms add up:

  * the whole campaign rises slowly: from 0.05 at level 1 to 0.20 at level 30 (the first block, drawn
    by hand, teaches), then from 0.22 at level 31 to 0.62 at level 400;
  * within each group of ten the difficulty climbs and eases at the group's start: positions 1 and 2
    are breathers, 3 to 9 climb with a dip at 6;
  * every tenth level (10, 20, ...) is the group's hard level, and a block's last level (30, 60, ...)
    is harder still.

A level's band is the win rate of the greedy bot (seeded games, `crumbwise-sim --bot greedy`) that
matches its difficulty: centre 0.97 - d, width +-0.15, clipped to 0.25 .. 1. The random bot gives the floor: it must win at
least `random_floor(n)` = lowest greedy rate - 0.40, rounded down to a twentieth (0 for the hard levels), so that a player who
just swaps what lines up still wins the easy levels now and then.

Stars: the three-star score is set from the greedy bot's won games so that about two thirds of its
wins earn three stars; a player better than the bot then gets three stars on almost every level,
which is what the block locks (85 of 90 stars) ask.
"""

import math

GROUP_SHAPE = [-0.12, -0.08, -0.02, 0.0, 0.03, -0.02, 0.03, 0.05, 0.06, 0.16]
BLOCK_END = 0.06
FIRST, LAST = 31, 400
BAND_HALF = 0.15


def difficulty(n):
    if n < FIRST:
        base = 0.05 + 0.15 * (n - 1) / (FIRST - 2)
    else:
        base = 0.22 + 0.40 * (n - FIRST) / (LAST - FIRST)
    d = base + GROUP_SHAPE[(n - 1) % 10]
    if n % 30 == 0:
        d += BLOCK_END
    return round(min(max(d, 0.05), 0.85), 3)


def band(n):
    """(lowest, highest) greedy win rate of level n."""
    centre = 0.97 - difficulty(n)
    lo = max(0.25, centre - BAND_HALF)
    hi = min(1.0, centre + BAND_HALF)
    return round(lo, 2), round(hi, 2)


def random_floor(n):
    # In steps of a twentieth: a floor of a few hundredths would ask a sample of games for nothing.
    return math.floor(max(0.0, band(n)[0] - 0.40) * 20) / 20


def in_band(n, greedy, random_rate):
    lo, hi = band(n)
    return lo <= greedy <= hi and random_rate >= random_floor(n)


def sample_noise(p, games):
    """Two standard deviations of the win rate that `games` seeded games read off a level whose
    rate is p: a sample of a few games reads a rate this far from the level's own."""
    return 2 * math.sqrt(p * (1 - p) / games)


def in_band_sampled(n, greedy, random_rate, games, random_games):
    """Whether a sample's rates fit the band of level n, within the sample's own noise at each edge
    (none for the 200 games of the tuning: the band is then all but exact)."""
    lo, hi = band(n)
    floor = random_floor(n)
    return (lo - sample_noise(lo, games) <= greedy <= hi + sample_noise(hi, games)
            and random_rate >= floor - sample_noise(floor, random_games))
