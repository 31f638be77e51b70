#!/usr/bin/env bash
# A path the user gives for output: a pipe or a character device is written
# through and stays what it is, a link is refused and left alone, a regular
# file is replaced, and a path whose folder is missing is refused. Checked for
# nestegg-cli --export-web and, when its path is given, the lab's --out/--plot.
set -uo pipefail
CLI="$1"
LAB="${2:-}"
dir=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$dir"' EXIT
fail() { echo "output_paths: $*"; exit 1; }
mkdir -p "$dir/d"
"$CLI" --seed 3 --data-dir "$dir/d" >/dev/null 2>&1 <<'IN'
call Start_scene_contoler.Normal
frame 2
call Logic.NextMove
IN
"$CLI" --data-dir "$dir/d" --export-web "$dir/plain.json" 2>/dev/null || fail "a real save was not exported"
size=$(wc -c <"$dir/plain.json")

# export TARGET: runs the export (or the lab's --out) at TARGET; $rc, $err.
export_to() {
    if [ "$1" = lab ]; then
        "$LAB" --strategy idle --games 1 --out "$2" >/dev/null 2>"$dir/err"
    else
        "$CLI" --data-dir "$dir/d" --export-web "$2" 2>"$dir/err"
    fi
    rc=$?
}
tools=(cli)
[ -n "$LAB" ] && tools+=(lab)
for tool in "${tools[@]}"; do
    t="$dir/$tool"
    mkdir -p "$t"
    # A pipe with a reader gets the whole output and stays a pipe.
    mkfifo "$t/pipe"
    cat "$t/pipe" >"$t/piped" &
    export_to "$tool" "$t/pipe"
    wait
    [ $rc -eq 0 ] || fail "$tool: the pipe was refused: $(cat "$dir/err")"
    [ -p "$t/pipe" ] || fail "$tool: the pipe was replaced"
    [ -s "$t/piped" ] || fail "$tool: nothing came through the pipe"
    [ "$tool" = cli ] && { [ "$(wc -c <"$t/piped")" -eq "$size" ] || fail "the pipe got a part of the record"; }
    # A link is refused; it and what it points to stay as they were.
    echo keep >"$t/target"
    ln -s "$t/target" "$t/link"
    export_to "$tool" "$t/link"
    [ $rc -ne 0 ] || fail "$tool: a link was written"
    grep -q "symbolic link" "$dir/err" || fail "$tool: no word of the link: $(cat "$dir/err")"
    [ -L "$t/link" ] && [ "$(cat "$t/target")" = keep ] || fail "$tool: the link or its target changed"
    # A link to a folder anywhere in the path is refused; nothing lands in its target.
    mkdir -p "$t/real"
    ln -s "$t/real" "$t/via"
    export_to "$tool" "$t/via/out.json"
    [ $rc -ne 0 ] && grep -q "symbolic link to a folder" "$dir/err" || fail "$tool: a linked folder was written through: $(cat "$dir/err")"
    [ -z "$(ls "$t/real")" ] || fail "$tool: the linked folder got a file"
    # A read-only file is refused and kept; --overwrite replaces it.
    echo kept >"$t/ro"
    chmod 0444 "$t/ro"
    export_to "$tool" "$t/ro"
    [ $rc -ne 0 ] && grep -q "read-only" "$dir/err" || fail "$tool: a read-only file was taken: $(cat "$dir/err")"
    [ "$(cat "$t/ro")" = kept ] || fail "$tool: the read-only file changed"
    if [ "$tool" = lab ]; then "$LAB" --strategy idle --games 1 --out "$t/ro" --overwrite >/dev/null 2>"$dir/err"
    else "$CLI" --data-dir "$dir/d" --export-web "$t/ro" --overwrite 2>"$dir/err"; fi
    [ $? -eq 0 ] && [ "$(head -c 1 "$t/ro")" = "{" ] || fail "$tool: --overwrite did not replace it: $(cat "$dir/err")"
    # A regular file is replaced.
    echo old >"$t/file"
    export_to "$tool" "$t/file"
    [ $rc -eq 0 ] && [ "$(head -c 1 "$t/file")" = "{" ] || fail "$tool: the file was not replaced: $(cat "$dir/err")"
    # A missing folder is refused.
    export_to "$tool" "$t/no/such/folder.json"
    [ $rc -ne 0 ] && grep -q "does not exist" "$dir/err" || fail "$tool: a missing folder was not refused: $(cat "$dir/err")"
    # ... before a single game was played.
    ! grep -q "games," "$dir/err" || fail "$tool: the games were played before the folder was found missing"
    # Character devices made here (never the system's): the null device takes
    # the output, the full one refuses it; both stay devices.
    if mknod "$t/null" c 1 3 2>/dev/null && mknod "$t/full" c 1 7 2>/dev/null; then
        export_to "$tool" "$t/null"
        [ $rc -eq 0 ] && [ -c "$t/null" ] || fail "$tool: the null device: status $rc, $(ls -l "$t/null"): $(cat "$dir/err")"
        export_to "$tool" "$t/full"
        [ $rc -ne 0 ] || fail "$tool: a full device took the output"
        grep -q "No space left" "$dir/err" || fail "$tool: no word of the full device: $(cat "$dir/err")"
        [ -c "$t/full" ] || fail "$tool: the full device was replaced: $(ls -l "$t/full")"
    else
        echo "($tool: devices not checked: mknod is not allowed here)"
    fi
done
# The game's own files are never an output: the export refuses its data
# folder's save, settings and records, the lab those of the player's folder.
cp "$dir/d/Save.txt" "$dir/save.before"
echo '{}' >"$dir/d/prefs.json"
for f in Save.txt prefs.json PastGames.json LifeHistory.json DayPar.json Race.json Save.txt.bad; do
    "$CLI" --data-dir "$dir/d" --export-web "$dir/d/$f" 2>"$dir/err" && fail "the export wrote over $f"
    grep -q "one of the game's own files" "$dir/err" || fail "no word of $f: $(cat "$dir/err")"
done
cmp -s "$dir/save.before" "$dir/d/Save.txt" || fail "the save changed"
[ "$(cat "$dir/d/prefs.json")" = '{}' ] || fail "the settings changed"
if [ -n "$LAB" ]; then
    mkdir -p "$dir/xdg/nestegg"
    cp "$dir/save.before" "$dir/xdg/nestegg/Save.txt"
    XDG_DATA_HOME="$dir/xdg" "$LAB" --strategy idle --games 1 --out "$dir/xdg/nestegg/Save.txt" >/dev/null 2>"$dir/err" &&
        fail "the lab wrote over the player's save"
    grep -q "one of the game's own files" "$dir/err" || fail "the lab: no word of the save: $(cat "$dir/err")"
    cmp -s "$dir/save.before" "$dir/xdg/nestegg/Save.txt" || fail "the lab changed the player's save"
    # One file for both outputs is refused before a game is played.
    echo first >"$dir/both"
    "$LAB" --strategy idle --games 1 --out "$dir/both" --plot "$dir/./both" >/dev/null 2>"$dir/err" &&
        fail "one file took both outputs"
    grep -q "given for two outputs" "$dir/err" || fail "no word of the two outputs: $(cat "$dir/err")"
    ! grep -q "games," "$dir/err" || fail "the games were played before the outputs were found the same"
    [ "$(cat "$dir/both")" = first ] || fail "the file of both outputs changed"
fi
echo "output paths ok"
