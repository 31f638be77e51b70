#!/usr/bin/env bash
# The web build keeps the game as one record in the preference store: with a
# file-backed store a game is continued after a restart, and a new game at any
# difficulty deletes the old record.
set -euo pipefail
CLI="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "web_continue: $*"; exit 1; }
session() { "$CLI" --platform web --seed "$1" --data-dir "$dir" 2>/dev/null; }

out=$(session 1 <<'IN'
call Start_scene_contoler.Continue
frame
screen
shown Start_scene_contoler.no_saves
call Start_scene_contoler.Normal
frame 2
call Logic.NextMove
call Logic.NextMove
state
IN
)
[ "$(echo "$out" | sed -n 3p)" = "title" ] || fail "continue without a record left the title screen: $out"
[ "$(echo "$out" | sed -n 4p)" = "true" ] || fail "no-saves notice not shown: $out"
state=$(echo "$out" | tail -n 1)
[ ! -f "$dir/Save.txt" ] || fail "the web build wrote a save file"
grep -q Save_string "$dir/prefs.json" || fail "no record in the preference store"

again=$(session 2 <<'IN'
call Start_scene_contoler.Continue
frame 2
screen
state
IN
)
[ "$(echo "$again" | sed -n 3p)" = "gameplay" ] || fail "continue did not open the game: $again"
[ "$(echo "$again" | tail -n 1)" = "$state" ] || fail "continued game differs from the saved one"

session 3 >/dev/null <<'IN'
call Start_scene_contoler.Hard
frame
IN
if grep -q Save_string "$dir/prefs.json"; then fail "a new game kept the old record"; fi
echo "web continue ok"
