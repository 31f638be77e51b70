#!/usr/bin/env bash
# Without a display the game says so in one line, names the console, and exits 2.
set -u
nestegg=${1:?usage: no_display.sh path/to/nestegg}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
env -u DISPLAY -u WAYLAND_DISPLAY "$nestegg" --data-dir "$tmp/data" >"$tmp/out" 2>"$tmp/err"
rc=$?
fail=0
[ $rc -eq 2 ] || { echo "FAIL: exit status $rc, expected 2"; fail=1; }
[ -s "$tmp/out" ] && { echo "FAIL: wrote to standard output:"; cat "$tmp/out"; fail=1; }
lines=$(wc -l <"$tmp/err")
[ "$lines" -eq 1 ] || { echo "FAIL: $lines lines on stderr, expected one:"; cat "$tmp/err"; fail=1; }
grep -q "no display" "$tmp/err" || { echo "FAIL: stderr does not say there is no display"; fail=1; }
grep -q "nestegg-cli" "$tmp/err" || { echo "FAIL: stderr does not name nestegg-cli"; fail=1; }
[ $fail -eq 0 ] && echo "ok   no display: $(cat "$tmp/err")"
exit $fail
