#!/usr/bin/env bash
# Builds the libFuzzer targets (preset "fuzz": clang, fuzzer + ASan + UBSan) and
# runs each for SECONDS on a scratch copy of its seed corpus.
#   tools/run_fuzz.sh [SECONDS] [TARGET...]     (default 20 s, all targets)
# Exits non-zero when a target crashes, leaks, hangs or reports UB; the input
# that did it is kept under $BUILD/artifacts/. NESTEGG_FUZZ_BUILD picks the
# build directory (default build/fuzz).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
secs=${1:-20}
shift || true
build=${NESTEGG_FUZZ_BUILD:-$root/build/fuzz}
jobs=${NESTEGG_FUZZ_JOBS:-8}

if ! [[ $secs =~ ^[0-9]+$ ]] || [ "$secs" -lt 1 ]; then
    echo "run_fuzz.sh: SECONDS must be a positive whole number" >&2
    exit 2
fi

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for src in "$root"/tests/fuzz/*.cpp; do targets+=("$(basename "$src" .cpp)"); done
fi

(cd "$root" && cmake --preset fuzz -B "$build" >/dev/null)
cmake --build "$build" -j"$jobs" --target "${targets[@]}" >/dev/null

mkdir -p "$build/artifacts"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

failed=0
for t in "${targets[@]}"; do
    work="$scratch/$t"
    mkdir -p "$work"
    if [ -d "$root/tests/fuzz/corpus/$t" ]; then cp -R "$root/tests/fuzz/corpus/$t/." "$work/"; fi
    log="$build/artifacts/$t.log"
    set +e
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        "$build/$t" -max_total_time="$secs" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$build/artifacts/$t-" "$work" >"$log" 2>&1
    rc=$?
    set -e
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    if [ $rc -ne 0 ]; then
        echo "$t: FAILED (exit $rc) after ${runs:-?} runs; see $log" >&2
        grep -m5 -E "ERROR|runtime error|SUMMARY|Test unit written" "$log" >&2 || true
        failed=1
    else
        echo "$t: ok, ${runs:-?} runs in ${secs} s"
    fi
done
exit $failed
