#!/usr/bin/env bash
# Builds the libFuzzer targets (preset "fuzz": clang, fuzzer + ASan + UBSan) and
# runs each for SECONDS on a scratch copy of its seed corpus, with its
# dictionary (tests/fuzz/TARGET.dict) when it has one.
#   tools/run_fuzz.sh [SECONDS] [TARGET...]     (default 20 s, all targets)
# Exits non-zero when a target crashes, leaks, hangs or reports UB; the input
# that did it is kept under $BUILD/artifacts/. Each target's line gives its
# executions, executions per second and coverage (edges, features).
#   NESTEGG_FUZZ_BUILD   build directory (default build/fuzz)
#   NESTEGG_FUZZ_JOBS    build jobs (default 8)
#   NESTEGG_FUZZ_FORK    N > 0: N fuzzing processes per target that go on after
#                        a finding (libFuzzer -fork=N -ignore_crashes=1); the
#                        findings are kept and the run fails at its end
#   NESTEGG_FUZZ_KEEP    directory that keeps each target's grown corpus
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
secs=${1:-20}
shift || true
build=${NESTEGG_FUZZ_BUILD:-$root/build/fuzz}
jobs=${NESTEGG_FUZZ_JOBS:-8}
fork=${NESTEGG_FUZZ_FORK:-0}
keep=${NESTEGG_FUZZ_KEEP:-}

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
    if [ -n "$keep" ]; then
        mkdir -p "$keep/$t"
        cp -R "$keep/$t/." "$work/"
    fi
    log="$build/artifacts/$t.log"
    opts=(-max_total_time="$secs" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
          -artifact_prefix="$build/artifacts/$t-")
    if [ -f "$root/tests/fuzz/$t.dict" ]; then opts+=(-dict="$root/tests/fuzz/$t.dict"); fi
    if [ "$fork" -gt 0 ]; then opts+=(-fork="$fork" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1); fi
    set +e
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 "$build/$t" "${opts[@]}" "$work" >"$log" 2>&1
    rc=$?
    set -e
    if [ -n "$keep" ]; then cp -R "$work/." "$keep/$t/"; fi
    # Plain runs end with stat:: lines; fork runs only print progress lines.
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
    if [ -z "$runs" ]; then runs=$(sed -n 's/^#\([0-9]*\).*/\1/p' "$log" | tail -1); fi
    if [ -z "$rate" ]; then rate=$(sed -n 's/.*exec\/s:* \([0-9]*\).*/\1/p' "$log" | tail -1); fi
    cov=$(sed -n 's/.*\(cov: [0-9]* ft: [0-9]*\).*/\1/p' "$log" | tail -1)
    found=$(grep -c -E "^==[0-9]+==ERROR|runtime error:|deadly signal" "$log" || true)
    summary="${runs:-?} runs in ${secs} s, ${rate:-?} exec/s, ${cov:-cov: ?}"
    if [ $rc -ne 0 ] || [ "$found" -gt 0 ]; then
        echo "$t: FAILED (exit $rc) after $summary; see $log" >&2
        grep -m5 -E "ERROR|runtime error|SUMMARY|Test unit written" "$log" >&2 || true
        failed=1
    else
        echo "$t: ok, $summary"
    fi
done
exit $failed
