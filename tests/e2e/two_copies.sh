#!/usr/bin/env bash
# Two copies of the game on one data folder: while the first plays 40 months
# the second is refused (and says so) without touching the folder, every save
# the first leaves is whole, and afterwards the second continues the game and
# plays its own 40 months.
set -euo pipefail
CLI="$1"
dir=$(mktemp -d)
pid=""
cleanup() {
    exec 3>&- 2>/dev/null || true
    if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
    rm -rf "$dir"
}
trap cleanup EXIT
fail() { echo "two_copies: $*"; exit 1; }
data="$dir/data"

# The first copy reads its commands from a pipe, so it stays open between them.
mkfifo "$dir/in"
"$CLI" --seed 3 --data-dir "$data" <"$dir/in" >"$dir/out" 2>"$dir/err" &
pid=$!
exec 3>"$dir/in"
asked=0
ask() {
    echo "$1" >&3
    asked=$((asked + 1))
    for _ in $(seq 1 1000); do
        [ "$(wc -l <"$dir/out")" -ge "$asked" ] && return 0
        kill -0 "$pid" 2>/dev/null || fail "the first copy ended: $(cat "$dir/err")"
        sleep 0.01
    done
    fail "no answer to: $1"
}
whole_save() {
    local f="$data/Save.txt" n
    [ -f "$f" ] || fail "no save after month $1"
    n=$(wc -l <"$f")
    [ "$n" -ge 411 ] || fail "a torn save ($n lines) after month $1"
    [ -z "$(tail -c 1 "$f")" ] || fail "the save does not end with a line end after month $1"
}
second_copy_refused() {
    local rc=0
    echo "call Start_scene_contoler.Easy_Start" | "$CLI" --data-dir "$data" >"$dir/b_out" 2>"$dir/b_err" || rc=$?
    [ "$rc" -ne 0 ] || fail "a second copy was let in at month $1"
    grep -q "another copy" "$dir/b_err" || fail "the second copy did not say why: $(cat "$dir/b_err")"
    [ ! -s "$dir/b_out" ] || fail "the second copy answered: $(cat "$dir/b_out")"
}

ask "call Start_scene_contoler.Easy_Start"
ask "frame 2"
second_copy_refused 0
for m in $(seq 1 40); do
    ask "call Logic.NextMove"
    ask "frame"
    whole_save "$m"
    if [ $((m % 8)) -eq 0 ]; then second_copy_refused "$m"; fi
done
ls "$data" | grep -q 'tmp-' && fail "temporary files left: $(ls "$data")"
ask "state"
state=$(tail -n 1 "$dir/out")
exec 3>&-
wait "$pid" || fail "the first copy failed: $(cat "$dir/err")"
pid=""

# Now the folder is free: the second copy continues exactly that game.
{
    echo "call Start_scene_contoler.Continue"
    echo "frame 2"
    echo "shown Load_Game.error_tbl"
    echo "state"
    for _ in $(seq 1 40); do echo "call Logic.NextMove"; echo "frame"; done
    echo "screen"
} | "$CLI" --seed 4 --data-dir "$data" >"$dir/b_out" 2>"$dir/b_err" || fail "the second copy failed: $(cat "$dir/b_err")"
mapfile -t b <"$dir/b_out"
[ "${b[2]}" = "false" ] || fail "the continued game shows the error panel"
[ "${b[3]}" = "$state" ] || fail "the continued game differs from the first copy's"
grep -q "error" "$dir/b_out" && fail "the second copy's months failed: $(grep error "$dir/b_out" | head -3)"
whole_save 80
echo "two_copies: ok"
