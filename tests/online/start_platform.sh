# Sourced by the game scripts: a scratch folder removed on exit and the reference platform started
# in it on a free loopback port; sets `work`, `server_pid` and `address`.
# usage: . start_platform.sh CRUMBWISE_PLATFORM
work=$(mktemp -d)
server_pid=
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

"$1" --port 0 --data "$work/platform" > "$work/server.out" &
server_pid=$!
for _ in $(seq 100); do
  grep -q 'listening on' "$work/server.out" 2>/dev/null && break
  sleep 0.05
done
address=$(grep -o 'http://127\.0\.0\.1:[0-9]*/' "$work/server.out" | head -1)
[ -n "$address" ] || { echo "no server address"; exit 1; }
