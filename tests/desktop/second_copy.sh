#!/usr/bin/env bash
# A second copy of the desktop game on a data folder that another copy holds
# says so in one line on standard error, opens no game window (only the small
# one of its message, closed here with Enter) and exits non-zero.
# The holder here is util-linux flock on the folder's lock file, the same
# advisory lock the game takes.
set -u
nestegg=${1:?usage: second_copy.sh path/to/nestegg}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
command -v flock >/dev/null || { echo "skipped: no flock command"; exit 0; }
# Without xdotool nothing would press OK in the message's window.
[ -z "${DISPLAY:-}" ] || command -v xdotool >/dev/null || { echo "skipped: no xdotool (scripts/deps.sh)"; exit 0; }
mkdir -p "$tmp/data"
# Presses Enter in the message's window once it shows (a display without one
# ends the game at once).
close_message() {
    local i win seen=0
    for i in $(seq 1 100); do
        win=$(xdotool search --name '^Nest Egg$' 2>/dev/null | head -n 1)
        if [ -n "$win" ]; then
            seen=1
            sleep 0.5  # a key sent before the window takes input is lost: again until it goes
            xdotool mousemove --window "$win" 20 20 key Return 2>/dev/null
        elif [ $seen -eq 1 ]; then
            return
        fi
        sleep 0.2
    done
}
if [ -n "${DISPLAY:-}" ]; then close_message & fi
flock -n "$tmp/data/nestegg.lock" env -u WAYLAND_DISPLAY DISPLAY="${DISPLAY:-:4713}" \
    "$nestegg" --data-dir "$tmp/data" >"$tmp/out" 2>"$tmp/err"
rc=$?
wait
fail=0
[ $rc -ne 0 ] || { echo "FAIL: a second copy started (exit 0)"; fail=1; }
[ -s "$tmp/out" ] && { echo "FAIL: wrote to standard output:"; cat "$tmp/out"; fail=1; }
[ "$(wc -l <"$tmp/err")" -eq 1 ] || { echo "FAIL: expected one line on stderr:"; cat "$tmp/err"; fail=1; }
grep -q "another copy" "$tmp/err" || { echo "FAIL: stderr does not say another copy runs:"; cat "$tmp/err"; fail=1; }
[ $fail -eq 0 ] && echo "ok: $(cat "$tmp/err")"
exit $fail
