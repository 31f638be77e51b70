#!/usr/bin/env bash
# Without a display the game says so in one line, names the console, and exits
# 2: with no display variable at all, and with one naming no X server.
set -u
nestegg=${1:?usage: no_display.sh path/to/nestegg}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail=0
check() {
    local what=$1
    shift
    env "$@" "$nestegg" --data-dir "$tmp/data" >"$tmp/out" 2>"$tmp/err"
    local rc=$? bad=0
    [ $rc -eq 2 ] || { echo "FAIL $what: exit status $rc, expected 2"; bad=1; }
    [ -s "$tmp/out" ] && { echo "FAIL $what: wrote to standard output:"; cat "$tmp/out"; bad=1; }
    local lines
    lines=$(wc -l <"$tmp/err")
    [ "$lines" -eq 1 ] || { echo "FAIL $what: $lines lines on stderr, expected one:"; cat "$tmp/err"; bad=1; }
    grep -q "no display" "$tmp/err" || { echo "FAIL $what: stderr does not say there is no display"; bad=1; }
    grep -q "nestegg-cli" "$tmp/err" || { echo "FAIL $what: stderr does not name nestegg-cli"; bad=1; }
    [ $bad -eq 0 ] && echo "ok   $what: $(cat "$tmp/err")"
    [ $bad -eq 0 ] || fail=1
}
check "no display variable" -u DISPLAY -u WAYLAND_DISPLAY
check "no X server" -u WAYLAND_DISPLAY DISPLAY=:4713
exit $fail
