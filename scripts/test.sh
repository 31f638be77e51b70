#!/usr/bin/env bash
# Sets everything up and runs all the tests: unit and end-to-end tests under
# AddressSanitizer and UndefinedBehaviorSanitizer, the unit tests once more in an
# optimised build without them, the desktop tests under Xvfb, and a short run of
# every fuzz target, then the web build and its browser, phone and release tests.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
JOBS=$(nproc)
cmake --preset debug >/dev/null
cmake --build build/debug -j"$JOBS"
ctest --test-dir build/debug --output-on-failure -j"$JOBS"
# The unit tests once more, optimised and without the sanitizers: their
# quarantine keeps a freed address from being reused at once, so an object told
# apart from another by its address passes under them and fails here.
cmake --preset optimised-tests >/dev/null
cmake --build build/optimised-tests -j"$JOBS" --target nestegg_tests
ctest --test-dir build/optimised-tests --output-on-failure -R '^unit$'
bash tools/run_fuzz.sh "${FUZZ_SECONDS:-20}"
# The web build, its page and the browser tests (Debian's chromium, firefox-esr
# and WebKitGTK, no download).
bash scripts/web.sh --build-only >/dev/null
npm run --silent check
npm run --silent test:unit
npm run --silent test:browser
npm run --silent test:phone
# The page once more in each engine a phone runs: Chromium, Firefox and WebKit.
npm run --silent test:engines
# Two releases through real static hosts (Debian's nginx, Python's http.server).
npm run --silent test:release
echo "All tests passed."
