#!/usr/bin/env bash
# A second copy of the desktop game on a data folder that another copy holds
# says so in one line on standard error, opens no window and exits non-zero.
# The holder here is util-linux flock on the folder's lock file, the same
# advisory lock the game takes.
set -u
nestegg=${1:?usage: second_copy.sh path/to/nestegg}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
command -v flock >/dev/null || { echo "skipped: no flock command"; exit 0; }
mkdir -p "$tmp/data"
flock -n "$tmp/data/nestegg.lock" env -u WAYLAND_DISPLAY DISPLAY="${DISPLAY:-:4713}" \
    "$nestegg" --data-dir "$tmp/data" >"$tmp/out" 2>"$tmp/err"
rc=$?
fail=0
[ $rc -ne 0 ] || { echo "FAIL: a second copy started (exit 0)"; fail=1; }
[ -s "$tmp/out" ] && { echo "FAIL: wrote to standard output:"; cat "$tmp/out"; fail=1; }
[ "$(wc -l <"$tmp/err")" -eq 1 ] || { echo "FAIL: expected one line on stderr:"; cat "$tmp/err"; fail=1; }
grep -q "another copy" "$tmp/err" || { echo "FAIL: stderr does not say another copy runs:"; cat "$tmp/err"; fail=1; }
[ $fail -eq 0 ] && echo "ok: $(cat "$tmp/err")"
exit $fail
