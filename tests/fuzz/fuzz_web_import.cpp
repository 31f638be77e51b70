// Carrying a game between builds on arbitrary files: no crash, no undefined
// behaviour, and a file taken as a game converts to a record, the record back
// to a file, and that file to the same record again.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/log.h"
#include "save/web_convert.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ne::set_log_quiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string record, file, again, err;
    // The same bytes read as a record, too.
    if (web_record_to_save_file(text, file, err) && !save_file_to_web_record(file, again, err)) std::abort();
    if (!save_file_to_web_record(text, record, err)) return 0;
    if (!web_record_to_save_file(record, file, err)) std::abort();
    if (!save_file_to_web_record(file, again, err) || again != record) std::abort();
    return 0;
}
