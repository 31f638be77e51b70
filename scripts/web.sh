#!/usr/bin/env bash
# Sets everything up, builds the web game and serves it on http://127.0.0.1:8000
# (PORT=N for another port). --build-only stops after the build.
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
if [ "${1:-}" = "--build-only" ]; then
  echo "$SITE"
  exit 0
fi
exec node tools/serve.mjs "$SITE" "${PORT:-8000}"
