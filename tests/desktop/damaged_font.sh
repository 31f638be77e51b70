#!/usr/bin/env bash
# A damaged font named by NESTEGG_FONT (random bytes, an empty file, a cut
# DejaVu, a table placed past the end) is found out before it is used: the
# game starts with the packaged font, draws every glyph of a Georgian title,
# and says once which font it left out.
source "$(dirname "$0")/common.sh"
dejavu=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
[ -f "$dejavu" ] || { echo "skipped: no DejaVu Sans"; exit 0; }
fonts="$tmp_root/fonts"
mkdir -p "$fonts"
head -c 65536 /dev/urandom >"$fonts/random.ttf"
: >"$fonts/empty.ttf"
head -c 200000 "$dejavu" >"$fonts/cut.ttf"
python3 - "$dejavu" "$fonts" <<'PY'
import struct, sys
d = bytearray(open(sys.argv[1], "rb").read())
out = sys.argv[2]
tables = {bytes(d[12 + 16 * i:16 + 16 * i]): 12 + 16 * i for i in range(struct.unpack(">H", d[4:6])[0])}
bad = bytearray(d)
bad[tables[b"glyf"] + 8:tables[b"glyf"] + 12] = struct.pack(">I", len(d) - 64)  # the glyph table past the end
open(out + "/offsets.ttf", "wb").write(bad)
bad = bytearray(d)
loca = struct.unpack(">I", d[tables[b"loca"] + 8:tables[b"loca"] + 12])[0]
bad[loca + 40:loca + 44] = b"\xff\xff\xff\xff"  # a glyph placed far outside its table
open(out + "/loca.ttf", "wb").write(bad)
PY
for f in random empty cut offsets loca; do
    NESTEGG_FONT="$fonts/$f.ttf" run_case "font_$f" <<'LINES'
call Start_scene_lang.Georgian => ok
glyphs => ok
screenshot @title
LINES
    grep -q "The font $fonts/$f.ttf is damaged or not a TrueType font" "$tmp_root/font_$f/err" \
        || { echo "FAIL font_$f: no word of the damaged font:"; sed 's/^/  /' "$tmp_root/font_$f/err" | head; failures=$((failures + 1)); }
done
finish
