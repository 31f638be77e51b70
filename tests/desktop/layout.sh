#!/usr/bin/env bash
# The layout scales with the screen's reference size and the window: the
# tablet layout's 800 x 600 makes everything larger on the next screen, and a
# resized window rescales and places its panels again.
source "$(dirname "$0")/common.sh"
run_case tablet <<'LINES'
call Start_scene_lang.English => ok
scale => 1.000
call Start_scene_contoler.Set_planshet true => ok
scale => 1.000
call Start_scene_contoler.Easy_Start => ok
screen => gameplay
scale => 1.333
key Escape => ok
click name_stocks_btn_node => ok
drawn stock_chart => true
screenshot @stocks
call Start_scene_contoler.Goto_Menu => ok
screen => title
scale => 1.333
screenshot @title
LINES

run_case resize <<'LINES'
call Start_scene_lang.English => ok
call Start_scene_contoler.Easy_Start => ok
key Escape => ok
click bank_btn => ok
resize 960 720 => ok
scale => 0.750
drawn Banking => true
screenshot @small
# A click lands where the smaller layout put the control.
click open_lend => ok
visible Banking.Lend_table => true
resize 1280 800 => ok
scale => 1.000
screenshot @large
LINES
finish
