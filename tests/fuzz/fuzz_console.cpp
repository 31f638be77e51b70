// The command console on arbitrary input: one command per line against a new
// game, as a player or a renderer would send them. No line may crash the
// program, throw past the console or hang it.
//
// NESTEGG_FUZZ_WRITE_DICT=FILE writes the dictionary of the console's words
// (commands, operations, fields, widgets and panels of both screens) to FILE.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include "tests/fuzz/dictionaries.h"
#include "tests/fuzz/game_session.h"

namespace {

void write_dictionary(const char* path) { std::ofstream(path) << fuzz::console_dictionary(); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ne::set_log_quiet(true);
    if (const char* path = std::getenv("NESTEGG_FUZZ_WRITE_DICT")) {
        write_dictionary(path);
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto& session = fuzz::GameSession::instance(fuzz::Source::SaveFile);
    std::string_view input(reinterpret_cast<const char*>(data), size);
    if (session.checking()) {
        std::string diff = session.console_differs_from_new(input);
        if (diff.empty()) return 0;
        std::fprintf(stderr, "%s\n", diff.c_str());
        std::abort();
    }
    fuzz::run_console_lines(session.new_game(), input);
    return 0;
}
