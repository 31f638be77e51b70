// Months per second of whole lab games (the real screens, objects and the
// web-record save into the in-memory store at the end, as the lab runs), on one core and on all
// cores (and on 4 and 8 threads, to see the scaling on a shared machine). Targets: 300,000 a core, and on all cores at least 0.8 x cores x the
// one-core figure.
#include <benchmark/benchmark.h>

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
    plan.games = 8 * plan.threads;
    int64_t months = 0;
    for (auto _ : st) {
        for (const lab::GameResult& r : lab::run_games(plan)) months += r.months;
        ++plan.seed;  // fresh games each round
    }
    st.SetLabel(plan.strategy + ", " + std::to_string(plan.threads) + " threads");
    st.counters["months/s"] = benchmark::Counter(static_cast<double>(months), benchmark::Counter::kIsRate);
    st.counters["months/s/thread"] =
        benchmark::Counter(static_cast<double>(months) / plan.threads, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LabMonths)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5}, {1, 4, 8, 0}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
