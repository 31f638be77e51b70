#include "platform/log.h"

#include <cstdio>

namespace ne {
namespace {
bool g_quiet = false;
}
void set_log_quiet(bool quiet) { g_quiet = quiet; }
void debug_log(std::string_view line) {
    if (!g_quiet) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}
void warn(std::string_view line) {
    if (!g_quiet) std::fprintf(stderr, "warning: %.*s\n", static_cast<int>(line.size()), line.data());
}
}  // namespace ne
