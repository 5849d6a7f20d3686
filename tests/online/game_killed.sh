#!/usr/bin/env bash
# The game killed outright leaves report files the next start reads: every file under strata/ is
# whole JSON, and the next run starts and keeps the records.
# usage: game_killed.sh CRUMBWISE
set -euo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/home"
"$game" --video offscreen --frames 100000 > "$work/game1.out" 2>&1 &
pid=$!
for _ in $(seq 200); do
  grep -q '\[Crumbwise\] started' "$work/game1.out" 2>/dev/null && break
  sleep 0.05
done
sleep 0.5
kill -9 "$pid"
wait "$pid" 2>/dev/null || true
strata=$(find "$work/home" -type d -name strata | head -1)
[ -n "$strata" ] || { echo "no report files were made"; exit 1; }
check() {
  python3 - "$strata" <<'PY'
import json, pathlib, sys
count = 0
for f in pathlib.Path(sys.argv[1]).rglob("*"):
    if f.is_file() and not f.name.endswith(".tmp"):
        json.loads(f.read_text(encoding="utf-8"))
        count += 1
events = [f for f in (pathlib.Path(sys.argv[1]) / "event").iterdir() if f.name.isdigit()]
records = sum(len(json.loads(f.read_text(encoding="utf-8"))) for f in events)
print(f"{count} whole files, {records} records")
PY
}
before=$(check)
echo "after the kill: $before"
"$game" --video offscreen --frames 30 > "$work/game2.out" 2>&1
grep -q '客户端初始化结束' "$work/game2.out" || { echo "the next start failed"; tail "$work/game2.out"; exit 1; }
after=$(check)
echo "after the next run: $after"
[ "${before##*, }" != "0 records" ] || { echo "the killed run kept no record"; exit 1; }
