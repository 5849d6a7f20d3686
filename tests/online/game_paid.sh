#!/usr/bin/env bash
# An order paid at the provider while the game was not running (or was killed before it credited
# it) is credited by the next start of the game, once.
# usage: game_paid.sh CRUMBWISE CRUMBWISE_PLATFORM
set -euo pipefail
game=$1
platform=$2
. "$(dirname "$0")/start_platform.sh" "$platform"
run() {
  XDG_DATA_HOME="$work/home" "$game" --video offscreen --frames 200 --platform "$address" > "$work/$1.out" 2>&1
}

# The first start makes the player's device id, which is its platform account.
run game1
uid=$(cat "$(find "$work/home" -name device_id | head -1)")
[ -n "$uid" ] || { echo "no device id"; exit 1; }

# The order of 600 coins is made and paid at the provider's checkout, as the store dialog would.
python3 - "$address" "$uid" <<'PY'
import json, sys, urllib.parse, urllib.request, zlib
address, uid = sys.argv[1], sys.argv[2]
deflate = zlib.compressobj(wbits=-15)
body = deflate.compress(json.dumps({"P": {"appId": "app", "pkgType": "desktop", "udid": uid, "uid": uid,
                                          "id": 2, "count": 1, "payType": "desktop"}}).encode()) + deflate.flush()
request = urllib.request.Request(address + "api/order/createorder", body,
                                 {"Content-Type": "application/json", "Content-Encoding": "deflate"})
reply = urllib.request.urlopen(request).read()
try:
    reply = zlib.decompress(reply, -15)
except zlib.error:
    pass
ext = json.loads(reply)["P"]["ext"]
form = urllib.parse.urlencode({"orderId": ext["orderId"], "token": ext["payToken"]}).encode()
assert urllib.request.urlopen(ext["payUrl"], form).read() == b"OK"
PY

run game2
run game3
credited=$(cat "$work/game2.out" "$work/game3.out" | grep -c '\[IAPGoodsGranter\] crediting' || true)
[ "$credited" = 1 ] || { echo "credited $credited times"; grep IAP "$work"/game*.out; exit 1; }
grep -qF '[IAPGoodsGranter] crediting [{"itemId":8,"amount":600}]' "$work/game2.out" ||
  { echo "the second start did not credit the order"; grep IAP "$work"/game*.out; exit 1; }
if grep -E 'Sanitizer|runtime error|\] error ' "$work"/game*.out; then exit 1; fi
echo "the paid order was credited once, at the next start"
