#pragma once
// The debug log and warnings: standard error only.
#include <string>
#include <string_view>

namespace ne {
// Both write one line: whatever the text holds, newlines, control characters
// and direction marks included, comes out escaped (see log_escaped).
void debug_log(std::string_view line);
void warn(std::string_view line);
// Tests silence the log.
void set_log_quiet(bool quiet);

// A text safe to put on one log line: control characters become \n, \r, \t
// or \xNN, invisible and direction-changing characters \u{XXXX}, bytes that
// are not UTF-8 \xNN, and the backslash \\. Other characters stay as they are.
std::string log_escaped(std::string_view text);
}  // namespace ne
