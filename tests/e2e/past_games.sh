#!/usr/bin/env bash
# nestegg-cli --past-games prints the games that ended as JSON, --csv as CSV;
# a damaged list is left where it is, with a message and an empty list printed.
set -euo pipefail
CLI="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

# No game has ended: an empty list, and only the CSV header.
[ "$("$CLI" --data-dir "$dir" --past-games | tr -d ' \n')" = '{"format":"nestegg-past-games","version":1,"games":[]}' ]
[ "$("$CLI" --data-dir "$dir" --past-games --csv)" = "$(printf 'played,difficulty,day,seed,result,months,age,cash,net_worth,best_asset,best_gain\r')" ]

# A hard game with nothing done ends in depression; continued, it is not recorded again.
{
  printf 'call Start_scene_contoler.Hard\nframe\nframe\n'
  for _ in $(seq 25); do printf 'call Logic.NextMove\nframe\n'; done
  printf 'call Start_scene_contoler.Goto_Menu\nframe\ncall Start_scene_contoler.Continue\nframe\nframe\n'
  for _ in $(seq 3); do printf 'call Logic.NextMove\nframe\n'; done
} | "$CLI" --data-dir "$dir" >/dev/null 2>&1
json=$("$CLI" --data-dir "$dir" --past-games)
[ "$(grep -c '"id"' <<<"$json")" = 1 ] || { echo "recorded more than once: $json"; exit 1; }
grep -q '"result": "depression"' <<<"$json"
grep -q '"difficulty": "hard"' <<<"$json"
csv=$("$CLI" --data-dir "$dir" --past-games --csv)
[ "$(wc -l <<<"$csv")" = 2 ]
grep -q ',hard,,,depression,' <<<"$csv"

# Options that do not go together are refused.
if "$CLI" --csv 2>/dev/null; then echo "--csv alone was taken"; exit 1; fi
if "$CLI" --past-games --export-web x 2>/dev/null; then echo "--past-games with --export-web was taken"; exit 1; fi

# A damaged list: a message on standard error, an empty list, and the file
# left as it was (a listing moves nothing).
damaged='{"format":"nestegg-past-games","version":1,"games":[{"id":"x"}]}'
echo "$damaged" > "$dir/PastGames.json"
set +e
out=$("$CLI" --data-dir "$dir" --past-games 2>"$dir/err")
rc=$?
set -e
[ "$rc" = 1 ]
grep -q "could not be read" "$dir/err"
grep -q "is left as it is" "$dir/err"
[ ! -e "$dir/PastGames.json.bad" ]
[ "$(cat "$dir/PastGames.json")" = "$damaged" ]
[ "$(tr -d ' \n' <<<"$out")" = '{"format":"nestegg-past-games","version":1,"games":[]}' ]

# A listing changes nothing in the folder: damaged settings stay, no lock is
# made, and a missing folder is not created.
echo 'not json' > "$dir/prefs.json"
rm -f "$dir/nestegg.lock"
before=$(cd "$dir" && ls -lA --time-style=+ . && cat ./* 2>/dev/null | md5sum)
for form in "" --csv; do "$CLI" --data-dir "$dir" --past-games $form >/dev/null 2>&1 || true; done
"$CLI" --data-dir "$dir" --platform web --past-games >/dev/null 2>&1
after=$(cd "$dir" && ls -lA --time-style=+ . && cat ./* 2>/dev/null | md5sum)
[ "$before" = "$after" ] || { echo "a listing changed the folder:"; diff <(echo "$before") <(echo "$after"); exit 1; }
"$CLI" --data-dir "$dir/none" --past-games >/dev/null
[ ! -e "$dir/none" ] || { echo "a listing made the folder"; exit 1; }
echo ok
