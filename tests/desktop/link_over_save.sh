#!/usr/bin/env bash
# A game link or a day opened over a saved game in the desktop window: the
# title asks first; Cancel keeps the saved game as it is, and opening the link
# keeps it aside as Save.txt.replaced before the link's game starts.
source "$(dirname "$0")/common.sh"
data="$tmp_root/shared"
mkdir -p "$data"

run_case link_save_first --data-dir "$data" <<'LINES'
call Start_scene_lang.English => ok
call Start_scene_contoler.Normal => ok
screen => gameplay
key Escape => ok
click name_next_move_btn_node => ok
get Date.mon => 1
LINES
[ -f "$data/Save.txt" ] || { echo "FAIL: no saved game to begin with"; exit 1; }
saved=$(md5sum <"$data/Save.txt")

run_case link_asks --data-dir "$data" --day 2026-12-26 <<'LINES'
screen => title
visible link_replace => true
text link_replace_txt => /Opening this game link .* kept as .*Save\.txt\.replaced\./
glyphs => ok
screenshot @asks
click link_replace_cancel => ok
visible link_replace => false
screen => title
LINES
[ "$(md5sum <"$data/Save.txt")" = "$saved" ] || { echo "FAIL: Cancel changed the saved game"; failures=$((failures + 1)); }
[ ! -e "$data/Save.txt.replaced" ] || { echo "FAIL: Cancel kept a copy as if replaced"; failures=$((failures + 1)); }

run_case link_opens --data-dir "$data" --day 2026-12-26 <<'LINES'
visible link_replace => true
click link_replace_open => ok
screen => gameplay
link => day=2026-12-26&d=normal
LINES
[ "$(md5sum <"$data/Save.txt.replaced" 2>/dev/null)" = "$saved" ] || { echo "FAIL: the replaced game was not kept"; failures=$((failures + 1)); }
finish
