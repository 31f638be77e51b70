#!/usr/bin/env bash
# The developer documents (the README too) stay true to the tree: every file
# or folder they name (in `backticks` or as a link) exists. A name with a
# wildcard must match something; build outputs (build/... and the files the
# web build and its archive hold) and the player's data folder are not in the
# tree, and a media type (`application/wasm`) names no file.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
python3 - "$root" README.md CONTRIBUTING.md docs/architecture.md <<'PY'
import glob, os, re, sys
root, docs = sys.argv[1], sys.argv[2:]
bad, seen = [], 0
# Files of the player's data folder, which the documents name but the tree lacks.
runtime = {"Save.txt", "Save.txt.bad", "prefs.json", "prefs.json.bad", "settings.json", "nestegg.lock",
           "Game_origin.txt", "PastGames.json", "LifeHistory.json", "DayPar.json", "Race.json"}
# What the builds write (the web site, its archive, a release's stamp), named by
# the documents but never checked in.
built = {"nestegg.js", "nestegg.wasm", "title-N.html", "release.json", "LICENSES.txt", "nestegg-web/"}
mediatype = re.compile(r"^(application|text|image|audio|font)/[a-z0-9.+-]+$")
pathlike = re.compile(r"^[A-Za-z0-9_.*/-]+$")
exts = (".cpp", ".h", ".def", ".md", ".ts", ".mjs", ".js", ".sh", ".json", ".cmake", ".txt", ".in", ".css", ".html", ".svg", ".dict")
for doc in docs:
    path = os.path.join(root, doc)
    if not os.path.exists(path):
        bad.append("%s is missing" % doc)
        continue
    text = open(path, encoding="utf-8").read()
    names = re.findall(r"`([^`\n]+)`", text) + re.findall(r"\]\(([^)#\s]+)\)", text)
    for name in names:
        name = name.strip()
        if not pathlike.match(name) or name.startswith(("build/", "http", "-", "/", "~", "$")):
            continue
        if name in runtime or name in built or mediatype.match(name):
            continue
        if "/" not in name and not name.endswith(exts):
            continue
        if name.endswith(exts) and "/" not in name and not os.path.exists(os.path.join(root, name)):
            # A bare file name stands for a file anywhere in the tree.
            if not glob.glob(os.path.join(root, "**", name), recursive=True):
                bad.append("%s: %s" % (doc, name))
            seen += 1
            continue
        base = os.path.dirname(path) if doc != "README.md" and name.startswith("..") else root
        target = os.path.normpath(os.path.join(base, name))
        seen += 1
        if not (glob.glob(target) if "*" in name else os.path.exists(target.rstrip("/"))):
            bad.append("%s: %s" % (doc, name))
for b in bad:
    print("FAIL names what is not there: " + b)
print("ok   %d names in %s" % (seen, ", ".join(docs)) if not bad else "%d missing" % len(bad))
sys.exit(1 if bad else 0)
PY
