#!/usr/bin/env bash
# nestegg-cli --export-web / --import-web: a game carried from the save file to
# a web record and back is the same game; what is no game is refused and
# nothing is written.
set -euo pipefail
CLI="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "web_convert: $*"; exit 1; }
mkdir -p "$dir/a" "$dir/b"

"$CLI" --seed 5 --data-dir "$dir/a" >/dev/null 2>&1 <<'IN'
call Start_scene_contoler.Normal
frame 2
call Logic.NextMove
call Logic.NextMove
call Logic.NextMove
IN
[ -f "$dir/a/Save.txt" ] || fail "no save file to start from"
"$CLI" --data-dir "$dir/a" --export-web "$dir/record.json" 2>/dev/null || fail "export refused a real save"
head -c 9 "$dir/record.json" | grep -q '^{"gold":' || fail "the record does not start with gold: $(head -c 40 "$dir/record.json")"
"$CLI" --data-dir "$dir/b" --import-web "$dir/record.json" 2>/dev/null || fail "import refused the exported record"
cmp -s "$dir/a/Save.txt" "$dir/b/Save.txt" || fail "the save file changed on its way through the record"

# The imported game plays on in the phone build.
state=$(printf 'call Start_scene_contoler.Continue\nframe 2\nscreen\nget Logic.gold\n' | "$CLI" --data-dir "$dir/b" 2>/dev/null)
[ "$(echo "$state" | sed -n 3p)" = "gameplay" ] || fail "the imported game did not continue: $state"

# What is no game is refused with a message, and the save file stays.
printf 'not a save\n' > "$dir/junk.txt"
cp "$dir/b/Save.txt" "$dir/kept.txt"
if "$CLI" --data-dir "$dir/b" --import-web "$dir/junk.txt" 2>"$dir/err"; then fail "a text that is no record was imported"; fi
grep -q "not a saved game" "$dir/err" || fail "no clear message: $(cat "$dir/err")"
cmp -s "$dir/b/Save.txt" "$dir/kept.txt" || fail "a refused import changed the save file"
# An import over a saved game keeps that game aside, each under a name of its own.
for kept in Save.txt.replaced Save.txt.replaced-2; do
  cp "$dir/b/Save.txt" "$dir/before.txt"
  "$CLI" --data-dir "$dir/b" --import-web "$dir/record.json" 2>"$dir/err" || fail "the second import was refused: $(cat "$dir/err")"
  cmp -s "$dir/b/$kept" "$dir/before.txt" || fail "the replaced game was not kept as $kept: $(ls "$dir/b")"
  grep -q "kept as .*$kept" "$dir/err" || fail "no word of where the replaced game is: $(cat "$dir/err")"
done
mkdir -p "$dir/c"
printf 'not a save\n' > "$dir/c/Save.txt"
if "$CLI" --data-dir "$dir/c" --export-web "$dir/c/out.json" 2>/dev/null; then fail "a damaged save was exported"; fi
[ ! -e "$dir/c/out.json" ] || fail "a refused export wrote a file"
if "$CLI" --data-dir "$dir/c" --export-web 2>/dev/null; then fail "--export-web without a file was taken"; fi
echo "web convert ok"
