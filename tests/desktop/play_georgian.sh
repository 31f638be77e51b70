#!/usr/bin/env bash
# The same game in Georgian: every shown character must be in the fonts, and
# the labels must carry the Georgian texts.
source "$(dirname "$0")/common.sh"
{
    game_lines Georgian
    cat <<'LINES'
# Georgian letters are not ASCII: the labels were translated.
text Date.date => /.*[^ -~].*/
LINES
} | run_case georgian
finish
