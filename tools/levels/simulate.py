"""Seeded games of one level with crumbwise-sim, for the tuning and the report.

Game k of a run is seed k (1..N): one simulator process plays them all and records each game's
result and final score (the bonus of left-over moves included), so its start-up is paid once per
level and bot rather than once per game.
"""

import os
import re
import subprocess
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
SIM = os.path.join(ROOT, "build", "release", "apps", "crumbwise-sim")
# Each game's throw-away store in memory: on a busy disk its writes would take longer than the game.
SCRATCH = "/dev/shm" if os.path.isdir("/dev/shm") else None
SIM_ENV = dict(os.environ, TMPDIR=SCRATCH) if SCRATCH else None
GAME_LINE = re.compile(r"^seed (\d+) (won|lost|stuck) score (-?\d+)")


def parse_record(text):
    """[(seed, won, score)] from the lines of a --record file."""
    out = []
    for line in text.splitlines():
        m = GAME_LINE.match(line)
        if m:
            out.append((int(m.group(1)), m.group(2) == "won", int(m.group(3))))
    return sorted(out)


def games(level, count, bot, sim=SIM, first_seed=1):
    """[(won, score)] of games first_seed .. first_seed + count - 1, in seed order."""
    if count <= 0:
        return []
    with tempfile.NamedTemporaryFile("r", suffix=".games", dir=SCRATCH) as record:
        command = [sim, str(level), "--games", str(count), "--seed", str(first_seed), "--bot", bot, "--jobs", "1",
                   "--record", record.name]
        for _ in range(30):
            try:
                subprocess.run(command, check=True, capture_output=True, text=True, env=SIM_ENV)
                break
            except OSError:
                # The simulator is being rebuilt: wait for the new one.
                time.sleep(10)
        else:
            raise SystemExit(f"{sim} cannot be run")
        played = parse_record(record.read())
    seeds = [s for s, _, _ in played]
    if seeds != list(range(first_seed, first_seed + count)):
        raise SystemExit(f"level {level}: the simulator recorded seeds {seeds[:5]}..., not {first_seed}..")
    return [(won, score) for _, won, score in played]


def stars_of(score, stars):
    """Stars a won game's final score earns against the level's three thresholds."""
    return sum(1 for s in stars if score >= s)
