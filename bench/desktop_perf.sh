#!/usr/bin/env bash
# Figures of the desktop game, printed, never asserted:
#   - start to first frame (in the program, and the whole run of a one-line script)
#   - CPU time per frame with each main panel open: the game's frame and the
#     Dear ImGui build ("ui"), the main thread with the GL calls, and the whole
#     process (Mesa's llvmpipe renders on other threads)
#   - CPU share while nothing happens: the game screen in script mode, and the
#     title screen of a normally started game, measured from outside
#   - resident memory
# Usage: bench/desktop_perf.sh [path/to/nestegg]
# Without a display it runs itself under xvfb-run (1280x800).
set -u
here=$(cd "$(dirname "$0")" && pwd)
bin=${1:-$here/../build/release/frontends/desktop/nestegg}
[ -x "$bin" ] || { echo "desktop_perf: no program at $bin (cmake --build build/release --target nestegg)" >&2; exit 1; }
bin=$(cd "$(dirname "$bin")" && pwd)/$(basename "$bin")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    command -v xvfb-run >/dev/null || { echo "desktop_perf: no display and no xvfb-run" >&2; exit 1; }
    exec xvfb-run -a -s "-screen 0 1280x800x24" bash "$0" "$bin"
fi
export ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

ms_now() { date +%s%N | awk '{ printf "%.1f", $1 / 1e6 }'; }

echo "== start to first frame"
printf 'perf\n' >"$tmp/perf"
for i in 1 2 3 4 5; do
    rm -rf "$tmp/d$i"
    t0=$(ms_now)
    first=$("$bin" --data-dir "$tmp/d$i" --script "$tmp/perf" 2>/dev/null)
    t1=$(ms_now)
    echo "  run $i: $first, whole run $(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.1f", b - a }') ms"
done

echo "== CPU per frame, 300 frames with each panel open"
{
    echo "call Start_scene_lang.English"
    echo "call Start_scene_contoler.Easy_Start"
    echo "key Escape"
    for m in 1 2 3; do echo "key Enter"; echo "key Escape"; done
    echo "click name_btc_btn_node"; echo "click Buy_btc_btn_btn_node"; echo "slide Logic.Buy_Slider 1"
    echo "click Buy_button_btn_node"; echo "key Escape"; echo "key Escape"
    echo "redraw 300"
    for b in name_btc_btn_node name_goods_btn_node name_stocks_btn_node bank_btn business_btn person_btn news_btn assets_btn; do
        echo "click $b"; echo "redraw 300"; echo "key Escape"
    done
    echo "click bank_btn"; echo "click open_take"; echo "idle 5"; echo "mem"
} >"$tmp/frames"
"$bin" --seed 3 --data-dir "$tmp/frames_data" --script "$tmp/frames" 2>/dev/null >"$tmp/frames_out"
names=(none btc goods stocks bank business person news positions)
i=0
while read -r line; do
    case "$line" in
        frames*) printf '  %-10s %s\n' "${names[$i]}" "$line"; i=$((i + 1)) ;;
        idle_s*) echo "== idle, game screen with the bank and its loan panel open (script mode)"; echo "  $line" ;;
        rss_mb*) echo "== memory after all panels"; echo "  $line" ;;
    esac
done <"$tmp/frames_out"
awk '/^frames/ { if ($4 > m) { m = $4 } } END { printf "  busiest panel: %.3f ms of ui CPU per frame\n", m }' "$tmp/frames_out"

echo "== idle, title screen of a normally started game (5 s, from outside)"
"$bin" --data-dir "$tmp/idle_data" 2>/dev/null &
pid=$!
sleep 2
ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
hz=$(getconf CLK_TCK)
a=$(ticks)
sleep 5
b=$(ticks)
rss=$(awk '/VmRSS/ { printf "%.1f", $2 / 1024 }' "/proc/$pid/status")
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
awk -v a="$a" -v b="$b" -v hz="$hz" 'BEGIN { printf "  cpu_percent %.2f (of one core)\n", 100 * (b - a) / hz / 5 }'
echo "  rss_mb $rss"
