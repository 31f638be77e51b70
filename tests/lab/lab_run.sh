#!/usr/bin/env bash
# The lab from the command line: a short run of every policy at every
# difficulty, its JSON and figure, a dumped won game, bad options, and no
# file written beyond the ones asked for.
set -euo pipefail
LAB="$1"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/home" "$tmp/work"
cd "$tmp/work"
export HOME="$tmp/home"
unset XDG_DATA_HOME

fail() { echo "FAIL: $*" >&2; exit 1; }

"$LAB" --strategy all --difficulty all --games 3 --threads 3 --seed 5 --out run.json --plot run.svg >table.txt 2>err.txt \
    || fail "the run failed: $(cat err.txt)"
[ "$(wc -l <table.txt)" -eq 19 ] || fail "expected a header and 18 rows: $(cat table.txt)"
grep -q '^tycoon   hard' table.txt || fail "no tycoon/hard row"
head -c 4 run.svg | grep -q '<svg' || fail "the plot is no SVG"

python3 - run.json <<'PY' || fail "bad JSON"
import json, sys
j = json.load(open(sys.argv[1]))
assert j["seed"] == 5 and j["games"] == 3
assert len(j["runs"]) == 18
for r in j["runs"]:
    ends = r["won"] + r["lost_age_limit"] + r["lost_illness"] + r["lost_depression"]
    assert ends == 3, r
    assert r["refused_operations"] == 0, r
    p = r["final_net_worth"]
    assert p["p10"] <= p["p50"] <= p["p90"], r
PY

# Only the two files asked for, and nothing in the home directory.
[ "$(ls | sort | tr '\n' ' ')" = "err.txt run.json run.svg table.txt " ] || fail "unexpected files: $(ls)"
[ -z "$(ls -A "$tmp/home")" ] || fail "the lab wrote into the home directory"

# A won game, dumped: its record holds the winning cash.
won=$(python3 -c 'import json,sys; r=[x for x in json.load(open("run.json"))["runs"] if x["strategy"]=="trader" and x["difficulty"]=="easy"][0]; print(r["won_games"][0])')
"$LAB" --strategy trader --difficulty easy --seed 5 --dump "$won" >dump.json 2>/dev/null || fail "--dump failed"
python3 -c 'import json,sys; assert json.load(open("dump.json"))["gold"] > 999999999' || fail "the dumped win has no winning cash"

# The day's par: every policy once on that day's market, the same each time.
"$LAB" --day 2026-12-25 --difficulty hard >par1.txt 2>/dev/null || fail "--day failed"
"$LAB" --day 2026-12-25 --difficulty hard >par2.txt 2>/dev/null || fail "--day failed"
"$LAB" --day 2026-12-26 --difficulty hard >par3.txt 2>/dev/null || fail "--day failed"
[ "$(cut -d' ' -f1 par1.txt | tr '\n' ' ')" = "idle saver trader gambler tycoon random " ] || fail "par rows: $(cat par1.txt)"
cmp -s par1.txt par2.txt || fail "the day's par changed between runs"
! cmp -s par1.txt par3.txt || fail "two days gave one par"

# Bad options: a message and exit status 2.
for bad in "--day 2026-02-30" "--strategy nobody" "--strategy idle --difficulty medium" "--strategy idle --games 0" "--games 5"; do
    set +e
    "$LAB" $bad >/dev/null 2>msg.txt
    rc=$?
    set -e
    [ $rc -eq 2 ] || fail "'$bad' gave status $rc"
    grep -q 'nestegg-lab:' msg.txt || fail "'$bad' gave no message"
done

# A count whose results cannot fit into memory: refused before playing, in words.
set +e
"$LAB" --strategy idle --games 100000000 --plot huge.svg >/dev/null 2>msg.txt
rc=$?
set -e
[ $rc -eq 2 ] || fail "--games 100000000 --plot gave status $rc: $(cat msg.txt)"
grep -q "more than this machine has" msg.txt || fail "no clear message for too many games: $(cat msg.txt)"
! grep -q "bad_alloc" msg.txt || fail "the library's words reached the user: $(cat msg.txt)"
[ ! -e huge.svg ] || fail "a refused run wrote its figure"
echo "lab run ok"
