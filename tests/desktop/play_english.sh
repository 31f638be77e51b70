#!/usr/bin/env bash
# A new game in English, played and looked through panel by panel.
source "$(dirname "$0")/common.sh"
game_lines English | run_case english
finish
