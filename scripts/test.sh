#!/usr/bin/env bash
# Sets everything up and runs all the tests: unit and end-to-end tests under
# AddressSanitizer and UndefinedBehaviorSanitizer, the desktop tests under Xvfb,
# and a short run of every fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
JOBS=$(nproc)
cmake --preset debug >/dev/null
cmake --build build/debug -j"$JOBS"
ctest --test-dir build/debug --output-on-failure -j"$JOBS"
bash tools/run_fuzz.sh "${FUZZ_SECONDS:-20}"
# The web build, its page and the browser tests (Debian's chromium, no download).
bash scripts/web.sh --build-only >/dev/null
npm run --silent check
npm run --silent test:unit
npm run --silent test:browser
npm run --silent test:phone
echo "All tests passed."
