# Shared by the desktop tests (sourced). Each test runs `nestegg --script`
# on lines of the form
#     COMMAND  =>  EXPECTED
# where EXPECTED is the exact answer, /REGEX/ (extended, whole answer), or *
# for any answer. A `rows` command answers a count line and that many rows;
# only the count is compared. `screenshot @NAME` writes SHOTS/<case>_NAME.png,
# which must not be blank.
# Arguments of every test: path/to/nestegg path/to/png_check SCREENSHOT_DIR
set -u
nestegg=${1:?usage: TEST.sh path/to/nestegg path/to/png_check SCREENSHOT_DIR}
png_check=${2:?missing png_check}
shots=${3:?missing screenshot directory}
mkdir -p "$shots"
tmp_root=$(mktemp -d)
trap 'rm -rf "$tmp_root"' EXIT
failures=0

# run_case NAME [nestegg options...] < lines
run_case() {
    local name=$1
    shift
    local dir="$tmp_root/$name"
    mkdir -p "$dir/data"
    local -a cmds=() exps=() shots_made=()
    local line cmd exp
    while IFS= read -r line || [ -n "$line" ]; do
        [[ -z "${line// /}" || "$line" == \#* ]] && continue
        if [[ "$line" == *" => "* ]]; then
            cmd=${line%% => *}
            exp=${line#* => }
        else
            cmd=$line
            exp='*'
        fi
        cmd=$(echo "$cmd" | sed 's/[[:space:]]*$//')
        if [[ "$cmd" == "screenshot @"* ]]; then
            local file="$shots/${name}_${cmd#screenshot @}.png"
            shots_made+=("$file")
            cmd="screenshot $file"
        fi
        cmds+=("$cmd")
        exps+=("$exp")
    done
    printf '%s\n' "${cmds[@]}" >"$dir/script"
    local start=$SECONDS
    "$nestegg" --seed 7 --data-dir "$dir/data" "$@" --script "$dir/script" >"$dir/out" 2>"$dir/err"
    local rc=$?
    if [ $rc -ne 0 ]; then
        echo "FAIL $name: nestegg exited with $rc"
        sed 's/^/  stderr: /' "$dir/err" | head -20
        failures=$((failures + 1))
        return
    fi
    mapfile -t got <"$dir/out"
    local i=0 k=0 bad=0
    for ((i = 0; i < ${#cmds[@]}; i++)); do
        local answer=${got[$k]-<no answer>}
        k=$((k + 1))
        if [[ "${cmds[$i]}" == rows\ * && "$answer" =~ ^[0-9]+$ ]]; then k=$((k + answer)); fi
        exp=${exps[$i]}
        local ok=0
        if [ "$exp" = '*' ]; then ok=1
        elif [[ "$exp" == /*/ ]]; then
            local re=${exp:1:${#exp}-2}
            [[ "$answer" =~ ^($re)$ ]] && ok=1
        elif [ "$answer" = "$exp" ]; then ok=1
        fi
        if [ $ok -eq 0 ]; then
            echo "FAIL $name: '${cmds[$i]}' answered '$answer', expected '$exp'"
            bad=1
        fi
    done
    if [ $k -ne ${#got[@]} ]; then
        echo "FAIL $name: ${#got[@]} answer lines for ${#cmds[@]} commands"
        bad=1
    fi
    local f
    for f in "${shots_made[@]}"; do
        if ! "$png_check" "$f" >/dev/null; then
            echo "FAIL $name: screenshot $f is missing or blank"
            bad=1
        fi
    done
    if [ $bad -eq 0 ]; then
        echo "ok   $name (${#cmds[@]} commands, ${#shots_made[@]} screenshots, $((SECONDS - start)) s)"
    else
        failures=$((failures + 1))
        sed 's/^/  stderr: /' "$dir/err" | grep -v 'Saved$' | head -20
    fi
}

finish() {
    [ $failures -eq 0 ] && exit 0
    echo "$failures case(s) failed"
    exit 1
}

# A new game in the language of the title-screen operation $1 (English,
# Georgian, ...): a few months with the keyboard and the next-month control, a
# purchase, then every main panel opened from the menu, checked, drawn without
# missing glyphs, photographed and closed with Escape.
game_lines() {
    local lang=$1
    cat <<LINES
call Start_scene_lang.$lang => ok
glyphs => ok
screenshot @title
call Start_scene_contoler.Easy_Start => ok
screen => gameplay
visible Logic.start_help => true
screenshot @start_help
key Escape => ok
visible Logic.start_help => false
key Enter => ok
get Date.mon => 1
visible Logic.summary => true
glyphs => ok
screenshot @summary
key Escape => ok
click name_next_move_btn_node => ok
get Date.mon => 2
key Escape => ok

click name_btc_btn_node => ok
drawn SellButtons.btc_table => true
drawn btc_chart => true
glyphs => ok
screenshot @btc
click Buy_btc_btn_btn_node => ok
visible Logic.buy_table => true
slide Logic.Buy_Slider 1 => ok
click Buy_button_btn_node => ok
get Logic.btc => 1
screenshot @buy
key Escape => ok
visible Logic.buy_table => false
key Escape => ok
visible SellButtons.btc_table => false

click name_goods_btn_node => ok
drawn SellButtons.goods_table => true
drawn goods_chart => true
click pick_Gold => ok
get Logic.choice => 3
glyphs => ok
screenshot @goods
key Escape => ok
visible SellButtons.goods_table => false

click name_stocks_btn_node => ok
drawn SellButtons.stock_table => true
drawn stock_chart => true
glyphs => ok
screenshot @stocks
key Escape => ok

click bank_btn => ok
drawn Banking => true
click open_take => ok
visible Banking.Take_table => true
drawn Banking.Take_slider => true
glyphs => ok
screenshot @bank
key Escape => ok
visible Banking.Take_table => false
visible Banking => true
key Escape => ok
visible Banking => false

click business_btn => ok
drawn Business.business_container => true
drawn business_table_open.type => true
glyphs => ok
screenshot @business
key Escape => ok
visible Business.business_container => false

click person_btn => ok
drawn person_window => true
drawn Person.health_bar => true
drawn Person.happiness_bar => true
glyphs => ok
screenshot @person
key Escape => ok
visible person_window => false

click news_btn => ok
drawn Closing_news => true
rows Closing_news => /[1-9][0-9]*/
glyphs => ok
screenshot @news
key Escape => ok
visible Closing_news => false

click assets_btn => ok
drawn SellButtons.pos_table => true
rows Closing_pos => 1
glyphs => ok
screenshot @positions
key Escape => ok
visible SellButtons.pos_table => false
screen => gameplay
LINES
}

# Every main panel, photographed and checked from the widget tree as drawn:
# no control cut off by its panel or overlapping another. In the language of
# the title-screen operation $1, at the reference size (large), at 800 x 600
# (small) or with the tablet layout (tablet).
# panel_lines LANGUAGE_OPERATION [tablet|small]
panel_lines() {
    local lang=$1 how=$2
    echo "call Start_scene_lang.$lang => ok"
    [ "$how" = small ] && echo "resize 800 600 => ok"
    [ "$how" = tablet ] && echo "call Start_scene_contoler.Set_planshet true => ok"
    cat <<'LINES'
screenshot @title
layout => ok
click options_btn => ok
screenshot @options
layout => ok
key Escape => ok
click new_game_btn => ok
visible Start_scene_contoler.difficulty_panel => true
screenshot @difficulty
layout => ok
click easy_btn => ok
screen => gameplay
key Escape => ok
click bank_btn => ok
screenshot @bank
layout => ok
click open_take => ok
slide Banking.take 60000 => ok
screenshot @loan
layout => ok
click take_loan => ok
key Escape => ok
click open_lend => ok
slide Banking.lend 5000 => ok
screenshot @deposit
layout => ok
key Escape => ok
key Escape => ok
click name_btc_btn_node => ok
screenshot @btc
layout => ok
click Buy_btc_btn_btn_node => ok
slide Logic.Buy_Slider 3 => ok
screenshot @buy
layout => ok
click Buy_button_btn_node => ok
key Escape => ok
click Sell_btc_btn_btn_node => ok
screenshot @sell
layout => ok
key Escape => ok
click btc_help_btn => ok
screenshot @help
layout => ok
key Escape => ok
key Escape => ok
click name_goods_btn_node => ok
click pick_steel => ok
screenshot @goods
layout => ok
key Escape => ok
click name_stocks_btn_node => ok
screenshot @stocks
layout => ok
key Escape => ok
click business_btn => ok
screenshot @business
layout => ok
click open_business_btn => ok
screenshot @manage
layout => ok
key Escape => ok
click person_btn => ok
screenshot @person
layout => ok
key Escape => ok
click news_btn => ok
screenshot @news
layout => ok
key Escape => ok
click assets_btn => ok
screenshot @positions
layout => ok
key Escape => ok
key Enter => ok
screenshot @summary
layout => ok
key Escape => ok
call Logic.Lose_Game => ok
screenshot @end
layout => ok
LINES
}

# The three sizes of one language.
panel_cases() {
    local lang=$1 how
    for how in large small tablet; do
        panel_lines "$lang" "$how" | run_case "panels_${lang}_${how}"
    done
}
