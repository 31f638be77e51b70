// The save file reader on arbitrary bytes: no crash, no undefined behaviour,
// and what it makes of them saves and reads back unchanged. Then the game
// continued from those bytes plays three months and opens every panel.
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
#include "save/save_file.h"

namespace {
using Objects = Saved_objects;
}  // namespace

// Damaged inputs warn on every run; the fuzzer's own output is what matters.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ne::set_log_quiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Objects a;
    read_save_file(std::string_view(reinterpret_cast<const char*>(data), size), a.refs());
    bring_loaded_values_into_range(a.refs());
    if (!bring_loaded_values_into_range(a.refs()).empty()) std::abort();  // in range stays in range

    std::string text = save_file_text(a.refs());
    Objects b;
    SaveFileRead again = read_save_file(text, b.refs());
    if (!again.complete || !again.notes.empty()) std::abort();
    if (save_file_text(b.refs()) != text) std::abort();

    fuzz::GameSession::instance(fuzz::Source::SaveFile).run(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
