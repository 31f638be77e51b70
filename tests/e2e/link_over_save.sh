#!/usr/bin/env bash
# A game link, a day or a seeded game opened over a saved game: the console,
# which cannot ask, refuses and leaves the folder as it was; with --replace it
# opens the link and keeps each replaced game under a name of its own.
set -euo pipefail
CLI="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "link over a save: $*"; exit 1; }

month='press name_next_move_btn_node'
printf 'escape\n%s\n' "$month" | "$CLI" --data-dir "$dir/d" --day 2026-12-25 --difficulty normal >/dev/null 2>&1
[ -f "$dir/d/Save.txt" ] || fail "no saved game to begin with"
first=$(md5sum < "$dir/d/Save.txt")
snapshot() { (cd "$dir/d" && ls -1 | grep -v nestegg.lock | xargs md5sum); }
before=$(snapshot)

for start in "--link seed=other&d=hard" "--day 2026-12-26" "--seed friends --difficulty easy"; do
  # shellcheck disable=SC2086
  set +e; out=$(echo 'get Logic.gold' | "$CLI" --data-dir "$dir/d" $start 2>"$dir/err"); rc=$?; set -e
  [ $rc -eq 1 ] || fail "$start: exit $rc over a saved game: $out $(cat "$dir/err")"
  [ -z "$out" ] || fail "$start: the console played on: $out"
  grep -q -- "--replace" "$dir/err" || fail "$start: no word of --replace: $(cat "$dir/err")"
  grep -q "Save.txt.replaced" "$dir/err" || fail "$start: no word of where the game would be kept: $(cat "$dir/err")"
  [ "$(snapshot)" = "$before" ] || fail "$start: the folder changed"
done

# Told to replace: the link's game starts and the saved one is kept whole.
out=$(printf 'escape\n%s\nlink\n' "$month" | "$CLI" --data-dir "$dir/d" --link 'seed=other&d=hard' --replace 2>/dev/null)
echo "$out" | tail -1 | grep -q '^seed=other&d=hard' || fail "the link's game did not start: $out"
[ "$(md5sum < "$dir/d/Save.txt.replaced")" = "$first" ] || fail "the replaced game was not kept"
[ -f "$dir/d/Game_origin.txt.replaced" ] && [ -f "$dir/d/LifeHistory.json.replaced" ] || fail "the kept game lacks its records: $(ls "$dir/d")"
second=$(md5sum < "$dir/d/Save.txt")
# A second replacement takes the next name and leaves the first.
echo 'get Logic.gold' | "$CLI" --data-dir "$dir/d" --day 2026-12-27 --replace >/dev/null 2>&1
[ "$(md5sum < "$dir/d/Save.txt.replaced")" = "$first" ] || fail "the first kept game was overwritten"
[ "$(md5sum < "$dir/d/Save.txt.replaced-2")" = "$second" ] || fail "the second replaced game was not kept"

# Without a saved game nothing is asked; --replace alone is refused.
echo 'get Logic.gold' | "$CLI" --data-dir "$dir/new" --day 2026-12-25 >/dev/null 2>&1 || fail "a link into an empty folder was refused"
set +e; "$CLI" --data-dir "$dir/new" --replace </dev/null >/dev/null 2>&1; rc=$?; set -e
[ $rc -eq 2 ] || fail "--replace without a link: exit $rc"
echo "link over a save ok"
