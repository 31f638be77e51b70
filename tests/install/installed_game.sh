#!/usr/bin/env bash
# The game installed into a fresh prefix: the console program, started from an
# unrelated folder with a fresh home, plays a new game in German and a month,
# saves where a Linux user's data lives and continues from there, and writes
# nothing into the folder it was started from. Both programs answer --help and
# --version. The menu entry, the metainfo and the manual pages pass their
# validators and agree with what was installed.
# Usage: installed_game.sh BUILD_DIR SOURCE_DIR VERSION desktop|console
set -u
build=${1:?usage: installed_game.sh BUILD_DIR SOURCE_DIR VERSION desktop|console}
src=${2:?missing source folder}
version=${3:?missing version}
kind=${4:?missing desktop|console}
cmake=${CMAKE:-cmake}
app_id=io.github.nestegg.NestEgg
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix=$tmp/prefix
fails=0
fail() { echo "FAIL $*"; fails=$((fails + 1)); }
ok() { echo "ok   $*"; }

if ! "$cmake" --install "$build" --prefix "$prefix" >"$tmp/install.log" 2>&1; then
    cat "$tmp/install.log"
    echo "FAIL cmake --install"
    exit 1
fi

programs=(nestegg-cli)
files=(bin/nestegg-cli share/man/man6/nestegg-cli.6.gz share/doc/nestegg/copyright)
if [ "$kind" = desktop ]; then
    programs+=(nestegg)
    files+=(bin/nestegg share/man/man6/nestegg.6.gz "share/applications/$app_id.desktop"
            "share/metainfo/$app_id.metainfo.xml" "share/icons/hicolor/scalable/apps/$app_id.svg")
    for px in 48 128 256; do files+=("share/icons/hicolor/${px}x$px/apps/$app_id.png"); done
fi
missing=0
for f in "${files[@]}"; do
    [ -s "$prefix/$f" ] || { fail "not installed: $f"; missing=1; }
done
[ $missing -eq 0 ] && ok "installed ${#files[@]} files"
for p in "${programs[@]}"; do
    [ -x "$prefix/bin/$p" ] || fail "$p is not executable"
done

# --- The installed console program, away from the source and build folders.
text_of() {  # the text of KEY in a language file
    python3 - "$1" "$2" <<'PY'
import sys, xml.etree.ElementTree as ET
hits = [e.get("name") for e in ET.parse(sys.argv[1]).getroot().iter() if e.tag == sys.argv[2]]
print(hits[0] if len(hits) == 1 else "<key %s found %d times>" % (sys.argv[2], len(hits)))
PY
}
home=$tmp/home
elsewhere=$tmp/elsewhere
mkdir -p "$home" "$elsewhere"
play() {
    (cd "$elsewhere" && env -u XDG_DATA_HOME HOME="$home" "$prefix/bin/nestegg-cli" --seed 3 2>>"$tmp/cli.err")
}
mapfile -t got < <(printf '%s\n' "call Start_scene_lang.Deutsch" "text Start_scene_lang.NewGame" \
    "call Start_scene_contoler.Easy_Start" "frame 2" "screen" "get Date.mon" \
    "call Logic.NextMove" "frame" "get Date.mon" | play)
want_title=$(text_of "$src/Lang/DE" NewGame)
if [ "${got[1]:-}" != "$want_title" ]; then
    fail "installed nestegg-cli: title shows '${got[1]:-}', the German file says '$want_title'"
elif [ "${got[4]:-}" != gameplay ]; then
    fail "installed nestegg-cli: no new game (answers: ${got[*]})"
elif [ "${got[8]:-x}" != "$(( ${got[5]:-0} + 1 ))" ]; then
    fail "installed nestegg-cli: the month went from '${got[5]:-}' to '${got[8]:-}'"
else
    ok "installed nestegg-cli: a new game in German and a month (month ${got[5]} to ${got[8]})"
fi
save=$home/.local/share/nestegg/Save.txt
[ -s "$save" ] || fail "no save in ~/.local/share/nestegg after a month"
leftovers=$(ls -A "$elsewhere")
[ -z "$leftovers" ] || fail "the installed game wrote into the folder it was started from: $leftovers"
mapfile -t again < <(printf '%s\n' "call Start_scene_contoler.Continue" "frame 2" "screen" "get Date.mon" | play)
if [ "${again[2]:-}" = gameplay ] && [ "${again[3]:-}" = "${got[8]:-}" ]; then
    ok "installed nestegg-cli: continues the saved month"
else
    fail "installed nestegg-cli: continue gave '${again[*]}', expected month ${got[8]:-}"
fi
[ -s "$tmp/cli.err" ] && sed 's/^/  stderr: /' "$tmp/cli.err" | grep -v '^  stderr: Saved$' | head -5

# --- The installed desktop game in a window of its own X server, when there is
# one to start ($XVFB_RUN): the same month, with the fonts and the sounds found.
if [ "$kind" = desktop ] && [ -n "${XVFB_RUN:-}" ]; then
    desk_home=$tmp/desk_home
    mkdir -p "$desk_home"
    printf '%s\n' "call Start_scene_lang.Deutsch" "text Start_scene_lang.NewGame" \
        "call Start_scene_contoler.Easy_Start" "frame 2" "screen" "call Logic.NextMove" "frame" \
        "get Date.mon" "glyphs" "sound" >"$tmp/script"
    mapfile -t desk < <(cd "$elsewhere" && env -u XDG_DATA_HOME HOME="$desk_home" ALSOFT_DRIVERS=null \
        ASAN_OPTIONS=detect_leaks=0 "$XVFB_RUN" -a -s "-screen 0 1280x800x24" \
        "$prefix/bin/nestegg" --script "$tmp/script" 2>"$tmp/desk.err")
    if [ "${desk[1]:-}" = "$want_title" ] && [ "${desk[4]:-}" = gameplay ] && [ "${desk[7]:-}" = 1 ] &&
       [ "${desk[8]:-}" = ok ] && [[ "${desk[9]:-}" == "clicks "* ]] &&
       [ -s "$desk_home/.local/share/nestegg/Save.txt" ] && [ -z "$(ls -A "$elsewhere")" ]; then
        ok "installed nestegg: a new game in German and a month in a window"
    else
        fail "installed nestegg: answers '${desk[*]}'"
        sed 's/^/  stderr: /' "$tmp/desk.err" | head -5
    fi
fi

# --- --help and --version; both work without a display.
for p in "${programs[@]}"; do
    bin=$prefix/bin/$p
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$bin" --version 2>"$tmp/err"); rc=$?
    [ $rc -eq 0 ] && [ "$out" = "$p $version" ] || fail "$p --version: status $rc, '$out' (expected '$p $version')"
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$bin" --help 2>"$tmp/err"); rc=$?
    case "$out" in "usage: $p "*--version*) [ $rc -eq 0 ] || fail "$p --help: status $rc" ;;
                   *) fail "$p --help: status $rc, '$out'" ;; esac
    out=$("$bin" --no-such-option 2>"$tmp/err"); rc=$?
    [ $rc -eq 2 ] && [ -z "$out" ] && [ -s "$tmp/err" ] || fail "$p --no-such-option: status $rc, stdout '$out'"
done
ok "--help and --version of ${programs[*]}"

# --- Manual pages.
for p in "${programs[@]}"; do
    page=$prefix/share/man/man6/$p.6.gz
    out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>"$tmp/err"); rc=$?
    if [ $rc -ne 0 ] || [ -s "$tmp/err" ]; then
        fail "man -l $p.6.gz: status $rc"; sed 's/^/  /' "$tmp/err"
    elif ! grep -q "^NAME" <<<"$out" || ! grep -q "^ *$p - " <<<"$out" || ! grep -q -- "--version" <<<"$out"; then
        fail "man -l $p.6.gz: no NAME line for $p or no --version"
    else
        ok "man -l $p.6.gz"
    fi
done

# --- Licence: the game's own (the LICENSE file's text), and each part the programs carry or link.
copyright=$prefix/share/doc/nestegg/copyright
parts=("pugixml" "JSON for Modern C++")
[ "$kind" = desktop ] && parts+=("Dear ImGui" "GLFW" "OpenAL Soft" "stb" "DejaVu fonts")
if out=$(python3 - "$copyright" "$src/LICENSE" "${parts[@]}" <<'PY'
import re, sys
path, license_file, parts = sys.argv[1], sys.argv[2], sys.argv[3:]
text = open(path, encoding="utf-8").read()
paras = [p for p in re.split(r"\n\s*\n", text) if p.strip()]
fields = lambda p: dict(re.findall(r"^([A-Za-z-]+):[ ]?(.*)$", p, re.M))
problems = []
files = [fields(p) for p in paras if p.startswith("Files:")]
ours = [f for f in files if f.get("Files") == "*"]
if len(ours) != 1 or ours[0].get("License") != "MIT":
    problems.append("the game's own paragraph (Files: *) is not under License: MIT")
grant = " ".join(open(license_file, encoding="utf-8").read().split("Permission is hereby granted", 1)[1].split())
standalone = {fields(p)["License"]: p for p in paras if p.startswith("License:")}
if "MIT" not in standalone:
    problems.append("no License: MIT paragraph with its text")
else:
    body = " ".join(l.strip() for l in standalone["MIT"].splitlines()[1:] if l.strip() != ".")
    if grant not in " ".join(body.split()):
        problems.append("the MIT text differs from the LICENSE file")
header = paras[0]
for part in parts:
    m = re.search(r"^ %s[ ,(].*:\n Copyright .+; License: (.+)$" % re.escape(part), header, re.M)
    if not m:
        problems.append("no notice for " + part)
    elif m.group(1) not in standalone and m.group(1) != "MIT":
        problems.append("%s is under %s, whose text is missing" % (part, m.group(1)))
print("; ".join(problems) if problems else "MIT, and %d parts with their licences" % len(parts))
sys.exit(1 if problems else 0)
PY
); then ok "copyright: $out"; else fail "copyright: $out"; fi

[ "$kind" = desktop ] || { [ $fails -eq 0 ] && exit 0; exit 1; }

# --- Menu entry and metainfo.
entry=$prefix/share/applications/$app_id.desktop
if out=$(desktop-file-validate "$entry" 2>&1) && [ -z "$out" ]; then ok "desktop-file-validate"; else fail "desktop-file-validate: $out"; fi
exec_prog=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
[ -x "$prefix/bin/$exec_prog" ] || fail "the menu entry starts '$exec_prog', which is not an installed program"
icon=$(sed -n 's/^Icon=//p' "$entry")
[ "$icon" = "$app_id" ] || fail "the menu entry's icon is '$icon', not $app_id"

meta=$prefix/share/metainfo/$app_id.metainfo.xml
if out=$(appstreamcli validate --no-net "$meta" 2>&1); then ok "appstreamcli validate --no-net"; else fail "appstreamcli validate: $out"; fi
lang_files=$(find "$src/Lang" -maxdepth 1 -type f | wc -l)
if out=$(python3 - "$meta" "$app_id" "$version" "$lang_files" <<'PY'
import sys, xml.etree.ElementTree as ET
meta, app_id, version, lang_files = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
root = ET.parse(meta).getroot()
problems = []
if root.findtext("id") != app_id:
    problems.append("id is %r" % root.findtext("id"))
if root.findtext("launchable") != app_id + ".desktop":
    problems.append("launchable is %r" % root.findtext("launchable"))
langs = [l.text for l in root.iter("lang")]
if len(langs) != lang_files or len(set(langs)) != len(langs):
    problems.append("%d languages listed (%s) for %d language files" % (len(langs), " ".join(langs), lang_files))
releases = [r.get("version") for r in root.iter("release")]
if not releases or releases[0] != version:
    problems.append("newest release is %r, the program is %s" % (releases[:1], version))
if root.find("content_rating") is None or root.find("screenshots/screenshot/image") is None:
    problems.append("no content rating or no screenshot")
if root.findtext("project_license") != "MIT":
    problems.append("project_license is %r" % root.findtext("project_license"))
home = root.findtext("url[@type='homepage']") or ""
for img in root.iter("image"):
    # Pictures the desktop tests take, put on the home page by the site bundle.
    name = (img.text or "")[len(home + "screenshots/"):]
    if not (img.text or "").startswith(home + "screenshots/") or not name.startswith("english_"):
        problems.append("screenshot %r is not one of the tests' own on the home page" % img.text)
notes = root.find("releases/release/description")
if notes is None or len(notes.findall(".//li")) < 3:
    problems.append("the newest release has no notes")
print("; ".join(problems) if problems else "%d languages, release %s" % (len(langs), version))
sys.exit(1 if problems else 0)
PY
); then ok "metainfo: $out"; else fail "metainfo: $out"; fi

# --- Icons: each pixel icon has its folder's size.
if out=$(python3 - "$prefix/share/icons/hicolor" "$app_id" <<'PY'
import struct, sys
base, app_id = sys.argv[1], sys.argv[2]
bad = []
for px in (48, 128, 256):
    with open("%s/%dx%d/apps/%s.png" % (base, px, px, app_id), "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        bad.append("%d: not a PNG" % px)
        continue
    w, h = struct.unpack(">II", head[16:24])
    if (w, h) != (px, px):
        bad.append("%d: %dx%d" % (px, w, h))
print("; ".join(bad) if bad else "48, 128 and 256 pixels")
sys.exit(1 if bad else 0)
PY
); then ok "icons: $out"; else fail "icons: $out"; fi

[ $fails -eq 0 ] || { echo "$fails failures"; exit 1; }
