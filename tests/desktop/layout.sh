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
# In a short window a panel's closing controls stay in view below its
# scrolling body: the Business window's one Close and ?, both of its panels,
# and Licences' OK, in a language with long words too.
for lang in English Georgian; do
    run_case "short_$lang" <<LINES
resize 640 360 => ok
call Start_scene_lang.$lang => ok
click licences_btn => ok
layout => ok
drawn licences_close => true
screenshot @licences
key Escape => ok
call Start_scene_contoler.Easy_Start => ok
key Escape => ok
click business_btn => ok
layout => ok
drawn close_bus => true
drawn bus_start_help_btn => true
screenshot @business
press open_business_btn => ok
redraw 3 => *
layout => ok
drawn bus_invest_help_btn => true
screenshot @manage
click close_bus => ok
visible Business.business_container => false
LINES
done
# The top bar keeps its arrangement while its texts change from month to
# month: every part is drawn where it was, whatever the cash and the date say.
topbar_parts="cash_caption gold_disp date age_sum_text total_earned eindex_display Achieve_goals"
{
    echo "call Start_scene_lang.English"
    echo "call Start_scene_contoler.Easy_Start"
    echo "key Escape"
    for p in $topbar_parts; do echo "where $p"; done
    for m in 1 2 3 4 5 6 7 8; do
        echo "key Enter"
        echo "key Escape"
    done
    echo "call Banking.Set_loan_sum 60000"
    echo "call Banking.Take_Loan"
    echo "key Escape"
    echo "get Date.mon"
    for p in $topbar_parts; do echo "where $p"; done
} >"$tmp_root/topbar.script"
mkdir -p "$tmp_root/topbar"
"$nestegg" --seed 7 --data-dir "$tmp_root/topbar" --script "$tmp_root/topbar.script" >"$tmp_root/topbar.out" 2>/dev/null
mapfile -t got <"$tmp_root/topbar.out"
n=$(echo $topbar_parts | wc -w)
before=("${got[@]:3:$n}")
after=("${got[@]:$((3 + n + 16 + 3 + 1)):$n}")
month=${got[$((3 + n + 16 + 3))]-}
if [ "$month" != 8 ] || [ "${before[*]}" != "${after[*]}" ] || [[ "${before[*]}" == *error* ]]; then
    echo "FAIL topbar: month '$month', parts at '${before[*]}' then at '${after[*]}'"
    failures=$((failures + 1))
else
    echo "ok   topbar (${before[*]})"
fi
# Today's market's difficulties start their terms in one column, and the
# summary's figures end at one right edge, in each language's captions.
for lang in English Deutsch Georgian; do
    {
        echo "call Start_scene_lang.$lang"
        echo "click daily_btn"
        echo "scale"
        for d in easy normal hard; do echo "where ${d}_terms"; done
        echo "key Escape"
        echo "call Start_scene_contoler.Easy_Start"
        echo "key Escape"
        echo "key Enter"
        echo "scale"
        echo "scale"
        for v in loan_percent_sum salary_overall_display revenue_sum expences_show sum_show; do
            echo "where_end $v"
        done
        echo "screenshot $shots/layout_columns_$lang.png"
    } >"$tmp_root/columns.script"
    mkdir -p "$tmp_root/columns_$lang"
    "$nestegg" --seed 7 --data-dir "$tmp_root/columns_$lang" --script "$tmp_root/columns.script" >"$tmp_root/columns.out" 2>/dev/null
    mapfile -t got <"$tmp_root/columns.out"
    terms_x=$(printf '%s\n' "${got[@]:3:3}" | cut -d' ' -f1 | sort -u | wc -l)
    ends_x=$(printf '%s\n' "${got[@]:12:5}" | cut -d' ' -f1 | sort -u | wc -l)
    if [ "$terms_x" != 1 ] || [ "$ends_x" != 1 ] || [[ "${got[*]}" == *error* ]]; then
        echo "FAIL columns $lang: terms at '${got[*]:3:3}', figures end at '${got[*]:12:5}'"
        failures=$((failures + 1))
    else
        echo "ok   columns $lang"
    fi
done
finish
