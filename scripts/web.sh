#!/usr/bin/env bash
# Sets everything up, builds the web game and serves it on http://127.0.0.1:8000
# (PORT=N for another port). --build-only stops after the build; --dist also
# packs it as one archive for a static host (build/nestegg-web-VERSION.tar.gz).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
export NODE_PATH=/usr/share/nodejs
cmake --preset web >/dev/null
cmake --build build/web -j"$(( $(nproc) < 8 ? $(nproc) : 8 ))" >&2
SITE=build/web/site
if [ -f package-lock.json ]; then
  npm ci --no-audit --no-fund >&2
  npm run --silent build -- "$SITE" >&2
fi
cmake -DSITE="$SITE" -P tools/precompress.cmake
if [ "${1:-}" = "--dist" ]; then
  # The screenshots the metainfo points at come from the desktop tests' run.
  SHOTS=build/debug/screenshots
  need=$(node -e 'import("./tools/web_dist.mjs").then((m) => console.log(m.SHOTS.join(" ")))')
  for s in $need; do
    if [ ! -f "$SHOTS/$s" ]; then
      echo "Taking the screenshots (the desktop tests)" >&2
      cmake --preset debug >/dev/null
      cmake --build build/debug -j"$(nproc)" --target nestegg png_check >&2
      ctest --test-dir build/debug -R '^desktop_play_english$' --output-on-failure >&2
      break
    fi
  done
  VERSION=$(node -e 'console.log(JSON.parse(require("fs").readFileSync("build/web/release.json", "utf8")).version)')
  exec node tools/web_dist.mjs "$SITE" "build/nestegg-web-$VERSION.tar.gz" --shots "$SHOTS"
fi
if [ "${1:-}" = "--build-only" ]; then
  echo "$SITE"
  exit 0
fi
exec node tools/serve.mjs "$SITE" "${PORT:-8000}"
