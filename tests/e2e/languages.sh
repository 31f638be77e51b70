#!/usr/bin/env bash
# Each of the thirteen languages, chosen through its title-screen control: one
# title-screen label and one game-screen label must show that file's texts, so
# a file that is not embedded or not selected is caught.
# Usage: languages.sh path/to/nestegg-cli
set -u
cli=${1:?usage: languages.sh path/to/nestegg-cli}
lang_dir="$(cd "$(dirname "$0")/../../Lang" && pwd)"
[ -x "$cli" ] || { echo "languages.sh: no program at $cli" >&2; exit 1; }
command -v python3 >/dev/null || { echo "languages.sh: python3 is needed to read the language files" >&2; exit 1; }

# The text of one key in a language file, written as the console writes it
# (line breaks as \n).
text_of() {
    python3 - "$1" "$2" <<'PY'
import sys, xml.etree.ElementTree as ET
path, key = sys.argv[1], sys.argv[2]
hits = [e.get("name") for e in ET.parse(path).getroot().iter() if e.tag == key]
if len(hits) != 1 or hits[0] is None:
    sys.exit("key %s appears %d times in %s" % (key, len(hits), path))
print(hits[0].replace("\r", "\\r").replace("\n", "\\n"))
PY
}

# operation  code
languages="English EN
Russian rus
Ukranian ukr
Deutsch DE
Georgian GE
Turkish TU
Polish PL
French FR
Spanish ES
Potugese PT
Indonesian ID
Italian IT
Uzbek UZ"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail=0
while read -r op code; do
    file="$lang_dir/$code"
    if [ ! -f "$file" ]; then
        echo "FAIL $code: no language file $file"
        fail=1
        continue
    fi
    want_title=$(text_of "$file" NewGame) || { fail=1; continue; }
    want_date="$(text_of "$file" date)$(text_of "$file" january)/2018" || { fail=1; continue; }

    bad=0
    dir="$tmp/$code"
    mkdir -p "$dir"
    out=$(printf '%s\n' "call Start_scene_lang.$op" "text Start_scene_lang.NewGame" \
            "call Start_scene_contoler.Easy_Start" "frame" "frame" "screen" "text Date.date" |
          "$cli" --seed 1 --data-dir "$dir" 2>"$dir/stderr")
    rc=$?
    if [ $rc -ne 0 ]; then
        echo "FAIL $code: nestegg-cli exited with $rc"; sed 's/^/  stderr: /' "$dir/stderr"
        fail=1
        continue
    fi
    mapfile -t got <<<"$out"
    if [ "${got[0]:-}" != "ok" ]; then
        echo "FAIL $code: 'call Start_scene_lang.$op' answered '${got[0]:-}'" \
             "(the title screen's language controls are not registered yet?)"
        fail=1
        continue
    fi
    if [ "${got[1]:-}" != "$want_title" ]; then
        echo "FAIL $code: title label NewGame shows '${got[1]:-}', the file says '$want_title'"
        bad=1
    fi
    if [ "${got[5]:-}" != "gameplay" ]; then
        echo "FAIL $code: after Easy_Start the screen is '${got[5]:-}', not gameplay (answers: ${got[*]:2:3})"
        fail=1
        continue
    fi
    if [ "${got[6]:-}" != "$want_date" ]; then
        echo "FAIL $code: game label Date.date shows '${got[6]:-}', expected '$want_date'"
        bad=1
    fi
    if [ $bad -eq 0 ]; then echo "ok   $code: ${got[1]} / ${got[6]}"; else fail=1; fi
done <<<"$languages"
exit $fail
