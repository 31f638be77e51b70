#!/usr/bin/env bash
# nestegg-cli --import-web takes only a whole saved game, and only while no
# game holds the data folder; a refused import leaves Save.txt byte for byte.
set -uo pipefail
CLI="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "import_refusals: $*"; exit 1; }
mkdir -p "$dir/d"
"$CLI" --seed 3 --data-dir "$dir/d" >/dev/null 2>&1 <<'IN'
call Start_scene_contoler.Normal
frame 2
call Logic.NextMove
IN
[ -f "$dir/d/Save.txt" ] || fail "no save file to start from"
"$CLI" --data-dir "$dir/d" --export-web "$dir/whole.json" 2>/dev/null || fail "a real save was not exported"
cp "$dir/d/Save.txt" "$dir/kept.txt"

# Records that parse but are no whole game: empty, a value of the wrong kind,
# nested lists, and a real record with one key taken out.
python3 - "$dir" <<'PY' || fail "could not write the cases"
import json, sys
d = sys.argv[1]
whole = json.load(open(d + "/whole.json"))
cut = dict(whole); del cut["mon"]
wrong = dict(whole); wrong["btc_prices"] = [[1], [2]]
cases = {"empty": {}, "text": {"gold": "x"}, "nested": {"gold": [[[[1]]]]}, "one_missing": cut, "list_of_lists": wrong}
for name, rec in cases.items():
    open(f"{d}/{name}.json", "w").write(json.dumps(rec))
PY
for name in empty text nested one_missing list_of_lists; do
    if "$CLI" --data-dir "$dir/d" --import-web "$dir/$name.json" 2>"$dir/err"; then fail "$name was imported"; fi
    grep -q "not a saved game" "$dir/err" || fail "$name: no clear message: $(cat "$dir/err")"
    cmp -s "$dir/d/Save.txt" "$dir/kept.txt" || fail "$name changed the save file"
done
grep -q "mon" <("$CLI" --data-dir "$dir/d" --import-web "$dir/one_missing.json" 2>&1) || fail "the missing key is not named"

# A game holding the folder: the import waits for nothing and writes nothing.
if command -v flock >/dev/null; then
    if flock -n "$dir/d/nestegg.lock" "$CLI" --data-dir "$dir/d" --import-web "$dir/whole.json" 2>"$dir/err"; then
        fail "an import went through while a game held the folder"
    fi
    grep -q "another copy" "$dir/err" || fail "no word of the game holding the folder: $(cat "$dir/err")"
    cmp -s "$dir/d/Save.txt" "$dir/kept.txt" || fail "an import under a held lock changed the save file"
fi
# Free again: the whole record goes in.
"$CLI" --data-dir "$dir/d" --import-web "$dir/whole.json" 2>"$dir/err" || fail "the whole record was refused: $(cat "$dir/err")"
echo "import refusals ok"
