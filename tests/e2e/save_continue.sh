#!/usr/bin/env bash
# A game saved at the end of each month is continued after the program has
# been restarted with the same data directory; a damaged save shows the error
# panel and the game stays playable.
set -euo pipefail
CLI="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "save_continue: $*"; exit 1; }

# Answers of a session, one per line; the debug log goes to standard error.
session() { "$CLI" --seed "$1" --data-dir "$dir" 2>/dev/null; }

played=$(session 5 <<'IN'
call Start_scene_contoler.Easy_Start
frame 2
call Logic.NextMove
frame
call Logic.NextMove
frame
call Logic.NextMove
frame
state
get GraphSet.btc_prices
IN
)
[ -f "$dir/Save.txt" ] || fail "no save file after three months"
lines=$(wc -l < "$dir/Save.txt")
[ "$lines" -ge 411 ] || fail "save file has only $lines lines"
state=$(echo "$played" | tail -n 2 | head -n 1)
btc=$(echo "$played" | tail -n 1)
case "$state" in '{"gold":'*) ;; *) fail "state is not the record: $state" ;; esac

# Another seed: nothing may come from the random source on a continue.
continued=$(session 99 <<'IN'
call Start_scene_contoler.Continue
frame 2
screen
shown Load_Game.error_tbl
state
get GraphSet.btc_prices
IN
)
mapfile -t c <<<"$continued"
[ "${c[2]}" = "gameplay" ] || fail "continue did not open the game: ${c[*]}"
[ "${c[3]}" = "false" ] || fail "the error panel is shown on a good save"
[ "${c[4]}" = "$state" ] || { echo "saved:     $state"; echo "continued: ${c[4]}"; fail "continued game differs"; }
[ "${c[5]}" = "$btc" ] || fail "btc history differs: ${c[5]} vs $btc"

# Damage: a credit rating no bank level has, then letters on a list count line.
sed -i '57s/.*/9/; 389s/.*/lots/' "$dir/Save.txt"
damaged=$(session 1 <<'IN'
call Start_scene_contoler.Continue
frame 2
shown Load_Game.error_tbl
text Load_Game.err_txt
get Banking.rating
call Logic.NextMove
frame
IN
)
mapfile -t d <<<"$damaged"
[ "${d[2]}" = "true" ] || fail "no error panel for a damaged save: ${d[*]}"
case "${d[3]}" in *"credit rating 9"*"line 389"* | *"line 389"*"credit rating 9"*) ;;
  *) fail "error text does not say what is wrong: ${d[3]}" ;; esac
[ "${d[4]}" = "4" ] || fail "credit rating not brought into range: ${d[4]}"
[ "${d[5]}" = "ok" ] || fail "the month after a damaged load failed: ${d[5]}"
[ "$(sed -n 389p "$dir/Save.txt")" != "lots" ] || fail "the next month was not saved"
echo "save_continue: ok"
