#!/usr/bin/env bash
# The game without a platform address opens no network connection at all: every connect(2) it
# makes (with its threads) is traced, and none may go to an internet address.
# usage: game_offline.sh CRUMBWISE
set -euo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
command -v strace > /dev/null || { echo "strace is missing (scripts/setup installs it)"; exit 1; }
# LeakSanitizer cannot run under ptrace.
ASAN_OPTIONS=detect_leaks=0 XDG_DATA_HOME="$work/home" strace -f -qq -e trace=connect,sendto -o "$work/trace" \
  "$game" --video offscreen --frames 120 > "$work/game.out" 2>&1
grep -q '\[Crumbwise\] started' "$work/game.out" || { echo "the game did not start"; tail "$work/game.out"; exit 1; }
if grep -E 'AF_INET6?' "$work/trace"; then
  echo "the offline game opened a network connection"
  exit 1
fi
echo "no network connection in $(grep -c . "$work/trace" || true) traced calls"
