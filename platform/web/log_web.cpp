// The debug log and warnings in the browser: the developer console's debug and
// warning levels (its error level is kept for real faults of the page).
#include <emscripten.h>

#include <string_view>

#include "platform/log.h"

namespace {
EM_JS(void, ne_console_line, (int level, const char* p, int n), {
    var s = UTF8ToString(p, n);
    if (level) console.warn(s); else console.debug(s);
});
bool g_quiet = false;
}  // namespace

namespace ne {
void set_log_quiet(bool quiet) { g_quiet = quiet; }
void debug_log(std::string_view line) {
    if (!g_quiet) ne_console_line(0, line.data(), static_cast<int>(line.size()));
}
void warn(std::string_view line) {
    if (!g_quiet) ne_console_line(1, line.data(), static_cast<int>(line.size()));
}
}  // namespace ne
