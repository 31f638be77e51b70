// Months per second of whole lab games (the real screens, objects and the
// web-record save into the in-memory store at the end, as the lab runs), on one core and on all
// cores (and on 4 and 8 threads, to see the scaling on a shared machine). Targets: 300,000 a core, and on all cores at least 0.8 x cores x the
// one-core figure.
#include <benchmark/benchmark.h>

#include <ctime>

#include "platform/log.h"
#include "tools/lab/runner.h"

namespace {

const char* const kPolicies[] = {"idle", "saver", "trader", "gambler", "tycoon", "random"};

// Arguments: the policy (index into kPolicies) and the threads (0: all cores).
void BM_LabMonths(benchmark::State& st) {
    ne::set_log_quiet(true);
    lab::RunPlan plan;
    plan.strategy = kPolicies[st.range(0)];
    plan.threads = st.range(1) > 0 ? static_cast<int>(st.range(1)) : lab::default_threads();
    // Enough games a thread that starting the run and waiting for its last
    // game weigh little: with 8 an idle run lasted under a millisecond.
    plan.games = 64 * plan.threads;
    int64_t months = 0;
    const std::clock_t cpu_start = std::clock();
    for (auto _ : st) {
        for (const lab::GameResult& r : lab::run_games(plan)) months += r.months;
        ++plan.seed;  // fresh games each round
    }
    const double cpu_seconds = static_cast<double>(std::clock() - cpu_start) / CLOCKS_PER_SEC;
    st.SetLabel(plan.strategy + ", " + std::to_string(plan.threads) + " threads");
    st.counters["months/s"] = benchmark::Counter(static_cast<double>(months), benchmark::Counter::kIsRate);
    st.counters["months/s/thread"] =
        benchmark::Counter(static_cast<double>(months) / plan.threads, benchmark::Counter::kIsRate);
    // Months per second of the processor time all threads used: the same on
    // any number of threads when they do not slow one another down, however
    // loaded the machine is (the wall-clock figures above depend on the load).
    if (cpu_seconds > 0) st.counters["months/cpu-s"] = static_cast<double>(months) / cpu_seconds;
}
BENCHMARK(BM_LabMonths)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5}, {1, 4, 8, 0}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
