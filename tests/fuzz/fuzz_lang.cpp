// The language file reading loop on arbitrary bytes.
#include <cstdint>
#include <string_view>

#include "lang/text_manager.h"
#include "platform/log.h"

// Damaged inputs warn on every run; the fuzzer's own output is what matters.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ne::set_log_quiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Text_manager text;
    text.ReadText(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
