#pragma once
// The debug log and warnings: standard error only.
#include <string_view>

namespace ne {
void debug_log(std::string_view line);
void warn(std::string_view line);
// Tests silence the log.
void set_log_quiet(bool quiet);
}  // namespace ne
