#!/usr/bin/env bash
# The console replays a game from a seed and from a list of draws, and never
# crashes on any line.
set -euo pipefail
CLI="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

play() {
  "$CLI" --seed "$1" --data-dir "$dir/$1" <<'IN'
call Start_scene_contoler.Easy_Start
frame
frame
call Logic.NextMove
call Logic.NextMove
call Logic.NextMove
get Logic.btc_price
get Logic.stock_it_price
get Logic.gold
IN
}
a=$(play 11)
b=$(play 11)
[ "$a" = "$b" ] || { echo "same seed, different games:"; echo "$a"; echo "$b"; exit 1; }

# Scripted draws fix the outcome: btc's forecast roll, then its random term of 1
# gives the largest step: -0.2 + 0.41 in single precision is just under 0.21, so 7000 gains 1469.
out=$("$CLI" --data-dir "$dir/d" <<'IN'
call Start_scene_contoler.Easy_Start
frame
frame
draws 0 1
call Logic.Btc_change
get Logic.btc_price
get Logic.btc_temp
IN
)
last=$(echo "$out" | tail -2 | head -1)
[ "$last" = "8469" ] || { echo "expected btc at 8469, got: $out"; exit 1; }

# Garbage in, an error line out, and the console goes on.
out=$(printf 'call\nget\nslide Logic.buy_slider\nrows\nshow\nframe x\ndraws a\ncall Logic.Set_Choice 99999999999\n\xff\xfe\n%s\nscreen\n' "$(head -c 3000 /dev/zero | tr '\0' 'x')" | "$CLI" --data-dir "$dir/g")
echo "$out" | tail -1 | grep -qx title || { echo "console did not go on: $out"; exit 1; }
errors=$(echo "$out" | grep -c '^error:')
[ "$errors" -ge 9 ] || { echo "expected error lines, got: $out"; exit 1; }
echo "console replay ok"
