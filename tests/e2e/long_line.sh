#!/usr/bin/env bash
# A console input line far longer than any command is skipped with an error
# answer, without gathering it all; the lines after it still run.
set -uo pipefail
CLI="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "long_line: $*"; exit 1; }
{ head -c $((3 << 20)) /dev/zero | tr '\0' x; printf '\nscreen\n'; } >"$dir/in"
"$CLI" --data-dir "$dir/d" <"$dir/in" >"$dir/out" 2>"$dir/err"
rc=$?
[ $rc -eq 0 ] || fail "status $rc: $(head -c 300 "$dir/err")"
[ "$(wc -l <"$dir/out")" -eq 2 ] || fail "expected two answers: $(head -c 300 "$dir/out")"
grep -q "^error: the line is longer than" "$dir/out" || fail "no error for the long line: $(head -c 300 "$dir/out")"
[ "$(sed -n 2p "$dir/out")" = title ] || fail "the next line did not run: $(sed -n 2p "$dir/out" | head -c 100)"
echo "long line ok"
