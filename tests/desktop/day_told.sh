#!/usr/bin/env bash
# What a daily game tells its player in the desktop window: the dialog of
# today's market, the day in the header, the day's bots with their figures and
# the player's place at the end (they play at once in a script), Share's
# answer (the clipboard), the note of a replayed link, and the title's word
# that today's market was played.
source "$(dirname "$0")/common.sh"

run_case day_dialog <<'LINES'
call Start_scene_lang.English => ok
click daily_btn => ok
text daily_about => /Everyone gets the same prices and news today\. Six bots play this market too: .*/
text daily_day => /Today's market: [0-9]{4}-[0-9]{2}-[0-9]{2}/
screenshot @dialog
LINES

# A player who does nothing falls ill and low in this market's twentieth month.
{
    echo "key Escape => *"
    echo "text origin_top => Market of 2026-12-25 (hard)"
    # Twenty months as commands (the link keeps them), then the month's
    # notices close: the illness and the depression stay, the depression on top.
    for _ in 1 2 3; do echo "do next => ok"; done
    echo "link => /day=2026-12-25&d=hard&v=[0-9]+&m=.*/"
    for _ in $(seq 17); do echo "do next => ok"; done
    for _ in 1 2 3; do echo "key Escape => ok"; done
    echo "visible Depression_message => true"
    echo "visible Depression_message_par => true"
    echo "text Depression_message_par_title => The day's bots"
    echo "text Depression_message_par_place => /Your place: [1-7] of 7/"
    echo "text Depression_message_par_0 => /1\. trader: 1,297,370,896 — buys what the news says will rise/"
    echo "glyphs => ok"
    echo "screenshot @end"
    echo "visible Depression_message_share_answer => false"
    echo "press Depression_message_share => ok"
    echo "text Depression_message_share_answer => The result and its link are ready to paste."
} | run_case day_end --link "day=2026-12-25&d=hard"
# The game three months in, for a friend.
link=$(grep -m1 '^day=2026-12-25&d=hard&v=' "$tmp_root/day_end/out")
[[ "$link" == day=2026-12-25\&d=hard\&v=* ]] || { echo "FAIL: no link of the game: $link"; failures=$((failures + 1)); }

# The title offers to replay the link's moves or to race its game.
run_case day_replayed --link "$link" <<'LINES'
text link_choice_txt => /^This link holds a friend's game\. Replay it .*, or race it: .*/
screenshot @link_choice
press link_choice_replay => ok
visible link_replayed => true
get Date.mon => 3
screenshot @replayed_note
screenshot @replayed
LINES

# Raced: the first month of the same market, the sharer's line beside the bots' in Your life.
run_case day_raced --link "$link" <<'LINES'
press link_choice_race => ok
visible link_raced => true
get Date.mon => 0
key Escape => *
key Escape => *
text origin_top => Market of 2026-12-25 (hard)
press life_btn => ok
visible life_bots_chart => true
text life_bots_title => Against the shared game and the day's bots
screenshot @raced_life
LINES

data="$tmp_root/played"
mkdir -p "$data"
today=$(date -u +%F)
cat >"$data/PastGames.json" <<JSON
{"format": "nestegg-past-games", "version": 1, "games": [{"id": "d1", "played": "${today}T08:00:00Z",
 "difficulty": "normal", "day": "$today", "result": "win", "months": 200, "age": 38, "cash": 1000000000,
 "net_worth": 1000000000, "best_asset": "", "best_gain": 0, "par_place": 1, "par_count": 7}]}
JSON
run_case day_played --data-dir "$data" <<'LINES'
call Start_scene_lang.Deutsch => ok
text daily_played => Du hast den Markt des Tages gespielt: Gewonnen, Vermögen 1,000,000,000. Du kannst ihn noch einmal spielen.
visible daily_btn => true
visible continue_btn => true
screenshot @played
LINES
finish
