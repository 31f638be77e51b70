// Carrying a game between builds on arbitrary files: no crash, no undefined
// behaviour, a file taken as a game converts to a record, the record back to
// a file, and that file to the same record again; and a record taken as a game
// holds every key of a game with a value of the kind a game writes there.
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/log.h"
#include "save/game_data.h"
#include "save/web_convert.h"

namespace {

// The JSON type of every key in a record the game writes.
const nlohmann::json& written_record() {
    static const nlohmann::json r = nlohmann::json::parse(game_data_to_json(Game_data{}));
    return r;
}

bool holds_every_key(std::string_view text) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return false;
    for (auto it = written_record().begin(); it != written_record().end(); ++it) {
        auto got = j.find(it.key());
        if (got == j.end()) return false;
        // A float may be written as a whole number; nothing else changes kind.
        bool number = it.value().is_number() && got->is_number();
        if (!number && got->type() != it.value().type()) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ne::set_log_quiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string record, file, again, err;
    // The same bytes read as a record, too.
    if (web_record_to_save_file(text, file, err) && (!holds_every_key(text) || !save_file_to_web_record(file, again, err)))
        std::abort();
    if (!save_file_to_web_record(text, record, err)) return 0;
    if (!web_record_to_save_file(record, file, err)) std::abort();
    if (!save_file_to_web_record(file, again, err) || again != record) std::abort();
    return 0;
}
