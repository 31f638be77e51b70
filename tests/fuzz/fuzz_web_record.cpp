// The web record reader on arbitrary text: no crash, no undefined behaviour,
// and a record it accepts is written and read back to a fixed point. Then the
// game continued from that text plays three months and opens every panel.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tests/fuzz/game_session.h"
#include "save/saved_objects.h"
#include "bank/banking.h"
#include "business/business.h"
#include "charts/graph_set.h"
#include "core/date.h"
#include "core/logic.h"
#include "news/news_display.h"
#include "person/person.h"
#include "platform/log.h"
#include "save/game_data.h"

namespace {
using Objects = Saved_objects;

// Text -> objects -> text; empty when the text gives no record.
std::string normalise(std::string_view text) {
    auto d = game_data_from_json(text);
    if (!d) return {};
    Objects o;
    game_data_restore(std::move(*d), o.refs());
    bring_loaded_values_into_range(o.refs());
    return game_data_to_json(game_data_from(o.refs()));
}
}  // namespace

// Damaged inputs warn on every run; the fuzzer's own output is what matters.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ne::set_log_quiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string once = normalise(input);
    // A text that gives no record leaves the continued game at its defaults.
    if (once.empty()) return 0;
    fuzz::GameSession::instance(fuzz::Source::WebRecord).run(input);
    // Infinities become null and then 0, so the second pass is the fixed point.
    // Most records are one already at the first pass (twice == once): then the
    // third pass would read the very text the second one read.
    std::string twice = normalise(once);
    if (twice.empty()) std::abort();
    if (twice != once && normalise(twice) != twice) std::abort();
    return 0;
}
