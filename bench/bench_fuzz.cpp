// Time an input of each fuzz target, in an optimised build without the
// sanitizers: each target's entry is called on the inputs of its corpus
// (tests/fuzz/corpus), one input an iteration, in turn. Target: well under a
// millisecond an input.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/log.h"

// The targets' entries, renamed for this program (CMakeLists.txt): each
// target defines the same two.
#define NESTEGG_FUZZ_ENTRY(t)                                              \
    extern "C" int bench_fuzz_##t##_init(int* argc, char*** argv);        \
    extern "C" int bench_fuzz_##t##_input(const uint8_t* data, size_t size);
NESTEGG_FUZZ_ENTRY(console)
NESTEGG_FUZZ_ENTRY(lang)
NESTEGG_FUZZ_ENTRY(save_file)
NESTEGG_FUZZ_ENTRY(web_import)
NESTEGG_FUZZ_ENTRY(web_record)
#undef NESTEGG_FUZZ_ENTRY

namespace {

struct Target {
    const char* name;
    int (*init)(int*, char***);
    int (*input)(const uint8_t*, size_t);
};

#define NESTEGG_FUZZ_TARGET(t) {"fuzz_" #t, bench_fuzz_##t##_init, bench_fuzz_##t##_input}
const Target kTargets[] = {NESTEGG_FUZZ_TARGET(console), NESTEGG_FUZZ_TARGET(lang), NESTEGG_FUZZ_TARGET(save_file),
                           NESTEGG_FUZZ_TARGET(web_import), NESTEGG_FUZZ_TARGET(web_record)};
#undef NESTEGG_FUZZ_TARGET

std::vector<std::string> corpus(const char* target) {
    std::vector<std::string> paths;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(std::string(NESTEGG_SOURCE_DIR) + "/tests/fuzz/corpus/" + target, ec))
        paths.push_back(e.path().string());
    std::sort(paths.begin(), paths.end());
    std::vector<std::string> inputs;
    for (const auto& p : paths) {
        std::ifstream in(p, std::ios::binary);
        inputs.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return inputs;
}

// Argument: the target (index into kTargets).
void BM_FuzzInput(benchmark::State& st) {
    const Target& t = kTargets[st.range(0)];
    ne::set_log_quiet(true);
    int argc = 1;
    char name[] = "bench";
    char* args[] = {name, nullptr};
    char** argv = args;
    t.init(&argc, &argv);
    const std::vector<std::string> inputs = corpus(t.name);
    if (inputs.empty()) {
        st.SkipWithError("no corpus");
        return;
    }
    // One round first: the session's screen is built with the first input.
    for (const std::string& in : inputs) t.input(reinterpret_cast<const uint8_t*>(in.data()), in.size());
    size_t i = 0;
    for (auto _ : st) {
        const std::string& in = inputs[i];
        benchmark::DoNotOptimize(t.input(reinterpret_cast<const uint8_t*>(in.data()), in.size()));
        i = i + 1 == inputs.size() ? 0 : i + 1;
    }
    st.SetLabel(std::string(t.name) + ", " + std::to_string(inputs.size()) + " inputs");
    ne::set_log_quiet(false);
}
BENCHMARK(BM_FuzzInput)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

}  // namespace
