#!/usr/bin/env bash
# The game against the reference platform on loopback: it reports its session, and keeps playing
# when the server goes away mid-session.
# usage: game_online.sh CRUMBWISE CRUMBWISE_PLATFORM
set -euo pipefail
game=$1
platform=$2
. "$(dirname "$0")/start_platform.sh" "$platform"
key=$(cat "$work/platform/admin.key")

# About five seconds of play: the first upload goes after one second.
XDG_DATA_HOME="$work/home" "$game" --video offscreen --frames 300 --platform "$address" > "$work/game1.out" 2>&1
reports=$(curl -sf -H "X-Admin-Key: $key" "${address}admin/reports")
for type in open login; do
  echo "$reports" | grep -q "\"type\":\"$type\"" || { echo "no $type record reached the server: $reports"; exit 1; }
done
echo "session reported: $(echo "$reports" | grep -o '"type":"[a-z]*"' | tr '\n' ' ')"

# The server stops a second into the next run; the game plays on to its last frame.
XDG_DATA_HOME="$work/home" "$game" --video offscreen --frames 400 --platform "$address" > "$work/game2.out" 2>&1 &
game_pid=$!
sleep 1.5
kill "$server_pid"
wait "$server_pid" 2>/dev/null || true
server_pid=
wait "$game_pid" || { echo "the game failed once the server was gone"; tail -20 "$work/game2.out"; exit 1; }
grep -q '\[Crumbwise\] started' "$work/game2.out" || { echo "the game did not start"; exit 1; }
if grep -E 'Sanitizer|runtime error' "$work/game2.out"; then exit 1; fi
echo "played on without the server"
