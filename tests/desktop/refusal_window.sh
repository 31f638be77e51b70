#!/usr/bin/env bash
# A copy of the desktop game that cannot start says why in a small window of
# its own, in the player's language, as well as on standard error, and exits
# when the player presses OK: a second copy on a held data folder (the holder
# here is util-linux flock on the folder's lock file, the game's own lock)
# and a data folder that cannot be made.
set -u
nestegg=${1:?usage: refusal_window.sh path/to/nestegg}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
command -v xdotool >/dev/null || { echo "skipped: no xdotool"; exit 0; }
fail=0

# refused NAME EXPECTED_STDERR_REGEX [nestegg options...]: runs the game in the
# background, finds its window, checks its size, presses OK, checks the rest.
refused() {
    local name=$1 expect=$2
    shift 2
    "$nestegg" "$@" >"$tmp/$name.out" 2>"$tmp/$name.err" &
    local pid=$! win="" i
    for i in $(seq 1 100); do
        win=$(xdotool search --pid "$pid" --name '^Nest Egg$' 2>/dev/null | head -n 1)
        [ -n "$win" ] && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.2
    done
    if [ -z "$win" ]; then
        echo "FAIL $name: no window"
        sed 's/^/  stderr: /' "$tmp/$name.err" | head
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
        fail=1
        return
    fi
    local w h
    eval "$(xdotool getwindowgeometry --shell "$win" | grep -E '^(WIDTH|HEIGHT)=')"
    w=$WIDTH
    h=$HEIGHT
    { [ "$w" -lt 800 ] && [ "$h" -lt 400 ]; } || { echo "FAIL $name: the window is not small (${w}x$h)"; fail=1; }
    # With no window manager the key goes where the pointer is; a key sent
    # before the window takes input is lost, so it is pressed again.
    for i in $(seq 1 10); do
        sleep 0.5
        xdotool mousemove --window "$win" $((w / 2)) $((h / 3)) key Return 2>/dev/null
        sleep 0.5
        kill -0 "$pid" 2>/dev/null || break
    done
    if kill -0 "$pid" 2>/dev/null; then
        echo "FAIL $name: OK did not close the window"
        kill "$pid"
        fail=1
    fi
    wait "$pid"
    local rc=$?
    [ $rc -ne 0 ] || { echo "FAIL $name: exit status 0"; fail=1; }
    [ -s "$tmp/$name.out" ] && { echo "FAIL $name: wrote to standard output"; fail=1; }
    grep -Eq "$expect" "$tmp/$name.err" || { echo "FAIL $name: stderr lacks /$expect/:"; cat "$tmp/$name.err"; fail=1; }
    [ $fail -eq 0 ] && echo "ok   $name: a ${w}x$h window, status $rc"
}

if command -v flock >/dev/null; then
    mkdir -p "$tmp/held"
    echo '{"Language": 3}' >"$tmp/held/prefs.json"  # German
    flock -n "$tmp/held/nestegg.lock" bash -c "$(declare -f refused); nestegg='$nestegg' tmp='$tmp' fail=0; \
        refused second_copy 'eine andere Kopie des Spiels benutzt bereits' --data-dir '$tmp/held'; exit \$fail" || fail=1
fi
echo "not a folder" >"$tmp/file"
refused unusable_folder "Not a directory" --data-dir "$tmp/file/data"
exit $fail
