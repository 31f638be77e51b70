#!/usr/bin/env bash
# The keyboard and the stacking of panels: Enter presses the focused control,
# and from no control plays a month only when no message waits for an answer, Escape closes the topmost panel through its own
# close control and never an end panel, and a shown message keeps clicks off
# the panels beneath it.
source "$(dirname "$0")/common.sh"
run_case keys <<'LINES'
# First start: the language chooser is up and may be closed.
visible Start_scene_contoler.Select_lang => true
key Enter => ignored
key Escape => ok
visible Start_scene_contoler.Select_lang => false
key Escape => ignored
call Start_scene_contoler.Easy_Start => ok
screen => gameplay

# The start help is a message: the menu beneath it does not take clicks.
visible Logic.start_help => true
click name_btc_btn_node => ok
visible SellButtons.btc_table => false
key Enter => ignored
get Date.mon => 0
key Escape => ok
visible Logic.start_help => false

# Enter with only windows open plays the month; its summary then blocks Enter.
click bank_btn => ok
key Enter => ok
get Date.mon => 1
visible Logic.summary => true
key Enter => ignored
get Date.mon => 1
key Escape => ok
visible Logic.summary => false

# A control of a panel that has just opened is clicked where it is drawn,
# not where the panel's measuring frame put it.
click bank_help_btn => ok
visible bank_help_panel => true
visible Business.business_container => false
key Escape => ok
visible bank_help_panel => false

# Escape takes the newest panel first: the loan panel, then the bank.
click open_take => ok
visible Banking.Take_table => true
key Escape => ok
visible Banking.Take_table => false
visible Banking => true
key Escape => ok
visible Banking => false
key Escape => ignored

# A message's own close control is what Escape presses.
call Logic.BTC_Forecast_Show => ok
visible Logic.btc_forecast_table => true
key Escape => ok
visible Logic.btc_forecast_table => false

# Enter presses the control the keyboard is on: Goods opens Goods and plays
# no month; on Next month itself it plays the month.
focus name_goods_btn_node => ok
focus => name_goods_btn_node
key Enter => ok
visible SellButtons.goods_table => true
get Date.mon => 1
key Escape => ok
focus name_next_move_btn_node => ok
key Enter => ok
get Date.mon => 2
key Escape => ok
# Tab goes through the controls in the screen's order, and within a panel
# that is up it stays in that panel.
focus name_next_move_btn_node => ok
key Tab => ok
focus => name_btc_btn_node
key Shift+Tab => ok
focus => name_next_move_btn_node
key Tab => ok
key Enter => ok
visible SellButtons.btc_table => true
drawn Buy_btc_btn_btn_node => true
key Tab => ok
focus => /btc_table_close|Buy_btc_btn_btn_node|Sell_btc_btn_btn_node|tech_analyse_btn_node|to_assets_btc_btn_node|btc_help_btn/
key Tab => ok
key Tab => ok
key Tab => ok
key Tab => ok
key Tab => ok
key Tab => ok
focus => /btc_table_close|Buy_btc_btn_btn_node|Sell_btc_btn_btn_node|tech_analyse_btn_node|to_assets_btc_btn_node|btc_help_btn/
key Escape => ok
# The mouse takes over again: the keyboard's focus is no longer shown.
click name_btc_btn_node => ok
focus => none
key Escape => ok

# The end of the game leaves only through its own control.
show Logic.loose => ok
key Escape => ignored
key Enter => ignored
visible Logic.loose => true
screenshot @end
click return_to_menu_loose_btn_node => ok
screen => title
LINES

# The quit control ends the program, with the script unfinished.
run_case quit <<'LINES'
call Start_scene_lang.English => ok
click quit_btn => ok
LINES
finish
